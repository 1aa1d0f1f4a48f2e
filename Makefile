# Cryptward: "make play" builds and starts the game, "make test" builds and runs every test
# (each alone, then each program whole in a shuffled order).
JOBS := $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize

.PHONY: play test deps release sanitize bench fuzz soak clean

deps:
	@scripts/deps.sh

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DCRYPTWARD_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)

play: release
	$(RELEASE)/cryptward

test: release sanitize
	scripts/check-layers
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)
	scripts/shuffled-tests.sh $(RELEASE) 1 $(JOBS)

bench:
	@scripts/deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCRYPTWARD_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench_*; do $$b; done

# The readers of outside input under libFuzzer (clang): FUZZ_SECONDS per target.
FUZZ_SECONDS ?= 60
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

# Random keys through the sanitizer build: SOAK_SEEDS runs of SOAK_KEYS keys, side by side.
SOAK_SEEDS ?= 8
SOAK_KEYS ?= 2000
soak: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DCRYPTWARD_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS) --target cryptward
	SOAK_SEEDS=$(SOAK_SEEDS) SOAK_KEYS=$(SOAK_KEYS) SOAK_JOBS=$(JOBS) scripts/soak.sh

clean:
	rm -rf build
