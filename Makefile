# The commands of the README: `make run`, `make test` and `make bench`. Each
# installs what is missing first, so a fresh Debian machine needs nothing else.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test format check-format bench clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/tumbrik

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
