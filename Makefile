# Every target first makes sure the Debian packages the build needs are present, so a
# fresh machine needs nothing but `make`.
PACKAGES := cmake ninja-build g++ pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev \
	libsqlite3-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev \
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core locales \
	libcpp-httplib-dev
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps run test bench headless clean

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

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./cmake/run-benchmarks.sh build/release bench/results.json

headless: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	./build/dev/muzzle --headless $(ARGS)

clean:
	rm -rf build
