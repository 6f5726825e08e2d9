# make run   - install what is needed, build the program alone, and start it on the default data root
# make test  - install what is needed, build the program and its tests, and run every test headless
# make bench - build and run the benchmarks (release build); fails when one is over its limit
# make install PREFIX=/usr/local - build the program, then install the program, its desktop entry and its icons
BUILD ?= build
ROOT  ?=
JOBS  ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build program run test bench install clean

all: build

deps:
	./scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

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
	cmake --build $(BUILD)-bench -j $(JOBS)
	@failed=""; for b in $(BUILD)-bench/bench_*; do echo "== $$b"; $$b || failed="$$failed $${b##*/}"; done; \
	if [ -n "$$failed" ]; then echo "benchmarks over their limits:$$failed"; exit 1; fi; \
	echo "every benchmark within its limit"

install: program
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
