# The two entry points: `make run` builds and starts the magazine in a run folder with its own
# issue; `make test` builds and runs the whole test suite, plain and under the sanitizers.
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PACKAGE_BUILD ?= build-release
FRONTEND ?=
# Warnings are errors in development and CI; a release build leaves them warnings.
WERROR ?= ON

.PHONY: setup build run test test-plain test-sanitize package clean

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELK_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/prepare-run-folder.sh $(BUILD) run
	cd run && ../$(BUILD)/app/velk $(if $(FRONTEND),--frontend=$(FRONTEND))

test: test-plain test-sanitize

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BENCH=OFF -DVELK_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package from a Release build: $(PACKAGE_BUILD)/package/velk_<version>_<arch>.deb.
package: setup
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELK_BENCH=OFF -DVELK_FUZZ=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cmake --build $(PACKAGE_BUILD) --target package

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) run
