# The commands of the README: `make run`, `make test`, `make bench` and
# `make package`. Each installs what is missing first, so a fresh Debian
# machine needs nothing else. `make run` and `make package` need only what
# building needs; the others bring the test tools too.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PLAY_FLAGS = -DTUMBRIK_BUILD_TESTS=OFF -DTUMBRIK_BUILD_BENCH=OFF
CHECK_FLAGS = -DTUMBRIK_BUILD_TESTS=ON -DTUMBRIK_BUILD_BENCH=ON -DTUMBRIK_WERROR=ON

.PHONY: all deps deps-build configure configure-play build build-play run package uninstall \
	test format check-format bench clean

all: build

deps:
	./scripts/install-deps

deps-build:
	./scripts/install-deps --build

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CHECK_FLAGS) $(CMAKE_FLAGS)

configure-play: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAY_FLAGS) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-play: configure-play
	cmake --build $(BUILD) -j $(JOBS)

run: build-play
	$(BUILD)/bin/tumbrik

package: build-play
	cmake --build $(BUILD) --target package

# Removes what `cmake --install $(BUILD)` put in place.
uninstall:
	cmake --build $(BUILD) --target uninstall

test: build check-format
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-format: deps
	./scripts/check-format

format: deps
	./scripts/check-format --fix

bench: build
	./scripts/run-bench $(BUILD)/bin/tumbrik-selfplay

clean:
	rm -rf $(BUILD)
