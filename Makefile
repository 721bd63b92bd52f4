# Every target first makes sure the Debian packages the build needs are present, so a
# fresh machine needs nothing but `make`.
# Debian's nodejs comes without npm (its own package); a nodejs that bundles npm conflicts
# with that package, so it is asked for only when no npm is there. The web build's SQLite is
# made from its source package, whose single-file form a Tcl script generates.
NPM_PACKAGE := $(if $(shell command -v npm),,npm)
PACKAGES := cmake ninja-build g++ pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev \
	libsqlite3-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev \
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core locales \
	libcpp-httplib-dev clang libclang-rt-14-dev lld python3-matplotlib \
	libavformat-dev libavcodec-dev libswscale-dev libavutil-dev \
	emscripten dpkg-dev tcl nodejs chromium $(NPM_PACKAGE)
JOBS ?= $(shell nproc)
ARGS ?=

# The balance simulator's run: simulated hours, the bot's policy and its seed.
HOURS ?= 72
POLICY ?= casual
SEED ?= 1

# Seconds each fuzz target runs: a few in `make test`, longer in `make fuzz`.
FUZZ_SECONDS ?= 120

.PHONY: deps run test bench headless fuzz fuzz-build balance web serve-web test-web clean

deps:
	@./cmake/install-deps.sh $(PACKAGES)

run: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	./build/dev/muzzle $(ARGS)

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=4

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./cmake/run-benchmarks.sh build/release bench/results.json

headless: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	./build/dev/muzzle --headless $(ARGS)

# The fuzz targets are built with clang (libFuzzer) in their own folder; the game builds with g++.
fuzz-build: deps
	cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)

fuzz: fuzz-build
	./cmake/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

# The shipped tables played by the simulator's bot (release build), its curves drawn with
# the Debian matplotlib into build/balance/.
balance: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target muzzle-sim
	./build/release/muzzle-sim --hours $(HOURS) --policy $(POLICY) --seed $(SEED) --out build/balance
	/usr/bin/python3 tools/plot_balance.py build/balance/timeline.csv build/balance/timeline.png \
		"$(POLICY) player, $(HOURS) simulated hours, shipped tables"
	@cat build/balance/summary.txt

# The WebAssembly build: the C libraries from Debian's sources (once, kept in build/web-deps),
# a native muzzle-tables for the tables (build/web-host), then the game (build/web).
WEB_PORT ?= 8080
# A native build's table compiler serves, brought up to date first: the asan or dev tree's
# when one is configured (make test leaves build/asan), else one of its own, unoptimised
# (it compiles a handful of small tables).
web: deps
	./cmake/web-deps.sh build/web-deps $(JOBS)
	@host=; for d in build/asan build/dev; do [ -f $$d/build.ninja ] && { host=$$d; break; }; done; \
	if [ -z "$$host" ]; then \
	  host=build/web-host; \
	  cmake -S . -B $$host -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 >/dev/null || exit 1; \
	fi; \
	cmake --build $$host --target muzzle-tables -j $(JOBS) && \
	cmake --preset web -DMUZZLE_TABLES_TOOL=$(CURDIR)/$$host/tools/muzzle-tables
	cmake --build --preset web -j $(JOBS)

serve-web: web
	@echo "Muzzle Run is served at http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

# The driver scenarios under node against the web build, then the page in headless Chromium.
test-web: web
	./tests/web/run.sh $(CURDIR)/build/web

clean:
	rm -rf build
