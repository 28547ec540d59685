# The two entry points: `make run` builds and starts the magazine in a run folder with its own
# issue; `make test` builds and runs the whole test suite, plain and under the sanitizers, and
# the fuzz targets under clang's libFuzzer and sanitizers (a fixed number of runs from a fixed
# seed, about a minute). `make web` builds the browser edition into a static site
# ($(WEB_BUILD)/site).
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-release
WEB_BUILD ?= build-web
FRONTEND ?=
# Warnings are errors in development and CI; a release build leaves them warnings.
WERROR ?= ON

.PHONY: setup build run web test test-plain test-sanitize test-fuzz package clean

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELK_WERROR=$(WERROR) \
	  -DVELK_WEB_BUILD=$(abspath $(WEB_BUILD))
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/prepare-run-folder.sh $(BUILD) run
	cd run && ../$(BUILD)/app/velk $(if $(FRONTEND),--frontend=$(FRONTEND))

# The browser edition: the generators of the native build make its issue.
web: build
	scripts/setup-web.sh $(WEB_BUILD)/deps
	cmake -S . -B $(WEB_BUILD) --toolchain cmake/web-toolchain.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELK_WEB_DEPS=$(abspath $(WEB_BUILD))/deps -DVELK_HOST_BUILD=$(abspath $(BUILD))
	cmake --build $(WEB_BUILD) -j $(JOBS)

test: test-plain test-sanitize test-fuzz

test-plain: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BENCH=OFF -DVELK_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

test-fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELK_SANITIZE=ON -DVELK_LIBFUZZER=ON -DVELK_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target velk_fuzz_targets
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS) -L fuzz

# The Debian packages from a Release build: $(PACKAGE_BUILD)/package/velk_<version>_<arch>.deb (the
# program and its issue) and velk-tools_<version>_<arch>.deb (the organisers' tools).
package: setup
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=OFF -DVELK_FUZZ=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cmake --build $(PACKAGE_BUILD) --target package

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD) run
