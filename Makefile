# SPDX-FileCopyrightText: 2026 The Tumbrik authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The commands of the README: `make run`, `make test`, `make bench` and
# `make package`. Each installs what is missing first, so a fresh Debian
# machine needs nothing else. `make run` and `make package` need only what
# building needs; the others bring the test tools too.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PLAY_FLAGS = -DBUILD_TESTING=OFF -DTUMBRIK_BUILD_BENCH=OFF
CHECK_FLAGS = -DBUILD_TESTING=ON -DTUMBRIK_BUILD_BENCH=ON -DTUMBRIK_WERROR=ON
# The package is built as Debian builds its own: with dpkg-buildflags' flags,
# every hardening feature on (bindnow among them), and the time of the last
# commit for every time stamp, so that one commit always gives the same .deb.
PACKAGE_FLAGS = -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)

.PHONY: all deps deps-build configure configure-play build build-play run package uninstall \
	test asan tsan format check-format bench weights probcut clean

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

package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
ifneq ($(SOURCE_DATE_EPOCH),)
package: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
endif
package: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PLAY_FLAGS) $(PACKAGE_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BUILD) --target package

# Removes what `cmake --install $(BUILD)` put in place.
uninstall:
	cmake --build $(BUILD) --target uninstall

test: build check-format
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a folder of its own. Leaks inside the system's
# libraries are listed, each with its owner, in tests/lsan.supp. GCC warns
# falsely under the sanitizers, so warnings stay errors only in `make test`.
ASAN_BUILD ?= build-asan
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DBUILD_TESTING=ON -DTUMBRIK_BUILD_BENCH=ON -DTUMBRIK_WERROR=OFF \
		-DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" $(CMAKE_FLAGS)
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The tests that start threads once more, built with ThreadSanitizer in a
# folder of its own: the computer's search and the analyst in the window, the
# exact solver on several threads, the stone-sound players and the test window.
# Races that belong to the system's libraries are listed, each with its owner,
# in tests/tsan.supp.
TSAN_BUILD ?= build-tsan
TSAN = -fsanitize=thread -fno-omit-frame-pointer
TSAN_TESTS = mainwindow_test_computersearch mainwindow_test_analysis engine_test_solver \
	sound_test_soundplayer sound_test_canberrasoundplayer testmode_test_testwindow
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp \
	QT_QPA_PLATFORM=offscreen

tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTUMBRIK_BUILD_TESTS=ON -DTUMBRIK_BUILD_BENCH=OFF -DTUMBRIK_WERROR=OFF \
		-DCMAKE_CXX_FLAGS="$(TSAN)" -DCMAKE_EXE_LINKER_FLAGS="$(TSAN)" $(CMAKE_FLAGS)
	targets=$$(cmake --build $(TSAN_BUILD) --target help | sed -n 's/^\.\.\. //p' | \
		grep -xF $(addprefix -e ,$(TSAN_TESTS))); \
	$(TSAN_ENV) cmake --build $(TSAN_BUILD) -j $(JOBS) --target $$targets && \
	cd $(TSAN_BUILD)/bin && for t in $$targets; do \
		echo "tsan: $$t"; $(TSAN_ENV) ./$$t --gtest_brief=1 || exit 1; \
	done

check-format: deps
	./scripts/check-format

format: deps
	./scripts/check-format --fix

bench: build
	./scripts/run-bench $(BUILD)/bin/tumbrik-selfplay

# The searching level's evaluation fitted anew to seeded games, written over
# the checked-in weights; the same commit gives the same file. It prints the
# fit's error on the games it kept out, for each round of labels.
weights: build
	$(BUILD)/bin/tumbrik-fit --threads $(JOBS) --out src/engine/search/weights.h

# The statistics of the search's multi-prob-cut, from the searches of every
# depth on positions of the same seeded games, written over the checked-in ones;
# they belong to the evaluation, so they follow every `make weights`.
probcut: build
	$(BUILD)/bin/tumbrik-fit --probcut --threads $(JOBS) --out src/engine/search/probcut.h

clean:
	rm -rf $(BUILD)
