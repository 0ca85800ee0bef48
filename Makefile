# Two entry points: `make run` builds and starts the app, `make test` builds
# and runs every test. Both install what a fresh Debian 12 machine lacks.
.PHONY: run test build clean

run:
	scripts/run.sh

test:
	scripts/test.sh

build:
	scripts/install-deps.sh
	scripts/build.sh

clean:
	rm -rf build
