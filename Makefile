# The two entry points: `make run` builds and starts the magazine in a run folder with its own
# issue; `make test` builds and runs the whole test suite, plain and under the sanitizers.
# `make web` builds the browser edition into a static site ($(WEB_BUILD)/site).
JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
WEB_BUILD ?= build-web
FRONTEND ?=

.PHONY: setup build run web test test-plain test-sanitize clean

setup:
	scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELK_WEB_BUILD=$(abspath $(WEB_BUILD))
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

test: test-plain test-sanitize

test-plain: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB_BUILD) run
