# make run   - install what is needed, build the program alone, and start it on the default data root
# make test  - install what is needed, build the program and its tests, and run every test headless
# make bench - build and run the benchmarks (release build); fails when one is over its limit
# make install PREFIX=/usr/local - build the program, then install the program, its desktop entry, icons, metainfo and manual page
# make bendblocks - draw the chart drawings of the bend types again into blocks/bendsblx
# make fuzz  - build the readers of outside input with AddressSanitizer and UBSan and fuzz them
#              for a fixed number of runs (FUZZRUNS, per reader); not part of make test
BUILD ?= build
ROOT  ?=
JOBS  ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZRUNS ?= 2000

.PHONY: all deps configure build program run test bench install fuzz clean bendblocks

all: build

deps:
	./scripts/install-deps.sh

# CMAKEFLAGS are passed to the configuring (CI: -DZORVA_WERROR=ON).
CMAKEFLAGS ?=

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKEFLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program without the test programs, which only `make test` needs.
program: configure
	cmake --build $(BUILD) -j $(JOBS) --target zorva97

run: program
	$(BUILD)/src/gui/zorva97 $(if $(ROOT),--root $(ROOT))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

bench: configure
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVA_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target benchmarks
	@failed=""; for b in $(BUILD)-bench/bench_*; do echo "== $$b"; $$b || failed="$$failed $${b##*/}"; done; \
	if [ -n "$$failed" ]; then echo "benchmarks over their limits:$$failed"; exit 1; fi; \
	echo "every benchmark within its limit"

install: program
	cmake --install $(BUILD) --prefix $(PREFIX)

fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DZORVA_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_readers
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		$(BUILD)-fuzz/fuzz_readers $(FUZZRUNS)

clean:
	rm -rf $(BUILD)

bendblocks: configure
	cmake --build $(BUILD) -j $(JOBS) --target bendblocks
	$(BUILD)/blocks/bendblocks blocks/bendsblx
	cmake --build $(BUILD) -j $(JOBS)
