# SPDX-License-Identifier: MIT
# Entry points. Each target installs missing Debian packages first, then configures and builds.

BUILD      ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
DEB_BUILD  ?= build-deb
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build run test test-unit test-x11 test-asan test-clang bench bench-docs package install clean format

all: build

# Each command installs the Debian package lists it needs, tools/packages-<list>.txt; the lists
# pass down to the deps step of the targets it builds first.
DEPS_LISTS = run
test test-unit test-x11 test-asan: DEPS_LISTS = run test
bench bench-docs: DEPS_LISTS = run dev
test-clang: DEPS_LISTS = run clang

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
# behaviour tests again under sanitizers. Each runs even when the one before failed; at the end
# the command names each that failed, with the tests that failed in it (ctest's list of them, which
# is cleared first so that a build that fails before its tests shows none from an earlier run).
test: build
	@failed=; \
	suite() { \
	    what=$$1 folder=$$2; shift 2; \
	    rm -f "$$folder/Testing/Temporary/LastTestsFailed.log"; \
	    "$$@" && return; \
	    tests=$$(sed 's/^[0-9]*://' "$$folder/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | paste -sd ' '); \
	    failed="$$failed\n    $$what: $${tests:-no test ran}"; \
	}; \
	suite "ctest in $(BUILD)" $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); \
	suite "sanitizer build's unit suite in $(ASAN_BUILD)" $(ASAN_BUILD) $(MAKE) --no-print-directory test-asan; \
	if [ -n "$$failed" ]; then printf 'make test: suites that failed:%b\n' "$$failed" >&2; exit 1; fi

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -L unit -j $(JOBS)

test-x11: build
	ctest --test-dir $(BUILD) --output-on-failure -L x11 -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARDLIST_WERROR=ON \
	    -DCARDLIST_SANITIZE=ON -DCARDLIST_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -L unit -j $(JOBS)

# The program built with clang as well, every warning an error: gcc and clang each find what the
# other misses. Continuous integration runs it after make test.
test-clang: deps
	CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDLIST_WERROR=ON \
	    -DBUILD_TESTING=OFF -DCARDLIST_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS) --target cardlist

# Benchmarks into $(BUILD)/bench-results; bench-docs writes the committed docs/bench.md and plot.
bench: build
	@bench/run.sh $(BUILD) $(BUILD)/bench-results

bench-docs: build
	@bench/run.sh $(BUILD) docs

# The Debian package, hardened as Debian builds its packages, in a build folder of its own.
package: deps
	tools/package.sh $(DEB_BUILD)

install: build
	cmake --install $(BUILD)

format:
	@tools/install-deps.sh dev
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(DEB_BUILD)
