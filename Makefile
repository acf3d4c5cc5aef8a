# SPDX-License-Identifier: MIT
# Entry points. Each target installs missing Debian packages first, then configures and builds.

BUILD      ?= build
ASAN_BUILD ?= build-asan
DEB_BUILD  ?= build-deb
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-unit test-x11 test-asan bench package install clean format

all: build

# Each command installs the Debian package lists it needs, tools/packages-<list>.txt; the lists
# pass down to the deps step of the targets it builds first.
DEPS_LISTS = run
test test-unit test-x11 test-asan: DEPS_LISTS = run test
bench: DEPS_LISTS = run dev

deps:
	@tools/install-deps.sh $(DEPS_LISTS)

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDLIST_WERROR=ON $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Starts the program on $$DISPLAY; without a display, on a virtual one, and saves a screenshot.
run: build
	@tools/run.sh $(BUILD)/src/cardlist

# Every suite: behaviour, real-window, desktop-integration and accessibility tests, then the
# behaviour tests again under sanitizers.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -L unit -j $(JOBS)

test-x11: build
	ctest --test-dir $(BUILD) --output-on-failure -L x11 -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARDLIST_WERROR=ON \
	    -DCARDLIST_SANITIZE=ON -DCARDLIST_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -L unit -j $(JOBS)

bench: build
	@bench/run.sh $(BUILD)

# The Debian package, hardened as Debian builds its packages, in a build folder of its own.
package: deps
	tools/package.sh $(DEB_BUILD)

install: build
	cmake --install $(BUILD)

format:
	@tools/install-deps.sh dev
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DEB_BUILD)
