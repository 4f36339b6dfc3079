// measure-startup: the time from starting a program, or from a key press, to the moment a region of Xvfb's screen shows what it should.
//
// Xvfb started with -fbdir keeps its screen in a memory-mapped XWD file, so the screen can be
// read every few microseconds without a round trip to the server that would slow it down.
//
//   measure-startup FRAMEBUFFER X Y W H REFERENCE --capture -- PROGRAM [ARGS...]
//       starts the program, waits three seconds and stores the region as the reference;
//   measure-startup FRAMEBUFFER X Y W H REFERENCE -- PROGRAM [ARGS...]
//       starts the program and prints, in milliseconds from the start, when the region first
//       changed and when it first equalled the reference; then ends the program;
//   measure-startup FRAMEBUFFER X Y W H REFERENCE --key KEY
//       presses and releases KEY (an X key name such as Right) as the keyboard does, for the
//       window with the focus, and prints the same two times in milliseconds from the press.
//
// A reference holds the region's rows of 32-bit pixels: blue, green, red and a fourth byte that
// the comparison ignores (Xvfb keeps there whatever the program wrote), as --capture stores it
// and as ImageMagick writes BGRA.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// Whether a row of the screen shows a row of the reference: blue, green and red of each pixel.
static int RowEquals(const unsigned char* shown, const unsigned char* reference, int w) {
  if (memcmp(shown, reference, (size_t)w * 4) == 0) return 1;
  for (int k = 0; k < w; ++k)
    if (memcmp(shown + k * 4, reference + k * 4, 3) != 0) return 0;
  return 1;
}

static int RegionEquals(const unsigned char* pixels, uint32_t bytesPerLine, int x, int y, int w, int h,
                        const unsigned char* region) {
  for (int r = 0; r < h; ++r)
    if (!RowEquals(pixels + (size_t)(y + r) * bytesPerLine + x * 4, region + (size_t)r * w * 4, w)) return 0;
  return 1;
}

// The key goes through the XTest extension, as from the keyboard, by libxdo (which comes with
// xdotool); loaded at run time, so that building this program needs no X headers.
typedef void* (*XdoNew)(const char* display);
typedef int (*XdoSendKeys)(const void* xdo, unsigned long window, const char* keys, unsigned int delayMicroseconds);

struct KeyPresser {
  void* xdo;
  XdoSendKeys send;
};

static int OpenKeyPresser(struct KeyPresser* presser, const char* self) {
  void* library = dlopen("libxdo.so.3", RTLD_NOW);
  if (!library) {
    fprintf(stderr, "%s: %s\n", self, dlerror());
    return 0;
  }
  const XdoNew make = (XdoNew)dlsym(library, "xdo_new");
  presser->send = (XdoSendKeys)dlsym(library, "xdo_send_keysequence_window");
  presser->xdo = make ? make(NULL) : NULL;
  if (!presser->send || !presser->xdo) {
    fprintf(stderr, "%s: cannot reach the display through libxdo\n", self);
    return 0;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 9) {
    fprintf(stderr,
            "usage: %s FRAMEBUFFER X Y W H REFERENCE [--capture] -- PROGRAM [ARGS...]\n"
            "   or: %s FRAMEBUFFER X Y W H REFERENCE --key KEY\n",
            argv[0], argv[0]);
    return 2;
  }
  const int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
  const char* referencePath = argv[6];
  int next = 7;
  const char* key = NULL;
  char** program = NULL;
  const int capture = strcmp(argv[next], "--capture") == 0;
  if (capture) ++next;
  if (!capture && strcmp(argv[next], "--key") == 0 && next + 2 == argc) {
    key = argv[next + 1];
  } else if (next >= argc || strcmp(argv[next], "--") != 0 || next + 1 >= argc) {
    fprintf(stderr, "%s: expected -- PROGRAM or --key KEY\n", argv[0]);
    return 2;
  } else {
    program = argv + next + 1;
  }

  const int fd = open(argv[1], O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    perror(argv[1]);
    return 1;
  }
  const unsigned char* fb = mmap(NULL, (size_t)st.st_size, PROT_READ, MAP_SHARED, fd, 0);
  if (fb == MAP_FAILED) {
    perror("mmap");
    return 1;
  }
  // The XWD header: 25 big-endian 32-bit fields, then the window name, then the colour map.
  const uint32_t headerSize = BigEndian(fb + 0), width = BigEndian(fb + 16), height = BigEndian(fb + 20);
  const uint32_t bitsPerPixel = BigEndian(fb + 44), bytesPerLine = BigEndian(fb + 48);
  const uint32_t colours = BigEndian(fb + 76);
  const unsigned char* pixels = fb + headerSize + colours * 12;
  if (bitsPerPixel != 32 || x < 0 || y < 0 || (uint32_t)(x + w) > width || (uint32_t)(y + h) > height) {
    fprintf(stderr, "%s: the region does not fit a %ux%u screen of 32-bit pixels\n", argv[0], width, height);
    return 1;
  }
  const size_t rowBytes = (size_t)w * 4;
  unsigned char* reference = malloc(rowBytes * (size_t)h);
  unsigned char* before = malloc(rowBytes * (size_t)h);
  if (!capture) {
    FILE* f = fopen(referencePath, "rb");
    if (!f || fread(reference, 1, rowBytes * (size_t)h, f) != rowBytes * (size_t)h) {
      fprintf(stderr, "%s: cannot read the reference %s\n", argv[0], referencePath);
      return 1;
    }
    fclose(f);
  }
  if (program && !capture) {
    // The window of an earlier run may still be on the screen for a moment after it ended:
    // start only once the region no longer shows it.
    const double waitStart = Now();
    while (RegionEquals(pixels, bytesPerLine, x, y, w, h, reference)) {
      if (Now() - waitStart > 5000) {
        fprintf(stderr, "%s: the region still shows the reference before the start\n", argv[0]);
        return 1;
      }
      usleep(1000);
    }
    usleep(100000);
  }
  struct KeyPresser presser = {NULL, NULL};
  if (key && !OpenKeyPresser(&presser, argv[0])) return 1;
  for (int r = 0; r < h; ++r) memcpy(before + r * rowBytes, pixels + (size_t)(y + r) * bytesPerLine + x * 4, rowBytes);

  const double start = Now();
  pid_t child = 0;
  if (key) {
    // Press and release with no pause between them; window 0 is the one with the focus.
    if (presser.send(presser.xdo, 0, key, 0) != 0) {
      fprintf(stderr, "%s: cannot press %s\n", argv[0], key);
      return 1;
    }
  } else {
    child = fork();
    if (child == 0) {
      execvp(program[0], program);
      perror(program[0]);
      _exit(127);
    }
  }

  int status = 0;
  if (capture) {
    sleep(3);
    for (int r = 0; r < h; ++r)
      memcpy(reference + r * rowBytes, pixels + (size_t)(y + r) * bytesPerLine + x * 4, rowBytes);
    FILE* f = fopen(referencePath, "wb");
    if (!f || fwrite(reference, 1, rowBytes * (size_t)h, f) != rowBytes * (size_t)h) {
      fprintf(stderr, "%s: cannot write %s\n", argv[0], referencePath);
      return 1;
    }
    fclose(f);
  } else {
    double changed = -1, shown = -1;
    while (shown < 0 && Now() - start < 10000) {
      if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        fprintf(stderr, "%s: the program ended before the region was shown\n", argv[0]);
        return 1;
      }
      // Looks for the first change only until it is found.
      int same = 1, untouched = changed < 0;
      for (int r = 0; r < h && (same || untouched); ++r) {
        const unsigned char* row = pixels + (size_t)(y + r) * bytesPerLine + x * 4;
        if (same && !RowEquals(row, reference + r * rowBytes, w)) same = 0;
        if (untouched && memcmp(row, before + r * rowBytes, rowBytes) != 0) untouched = 0;
      }
      const double t = Now() - start;
      if (changed < 0 && !untouched) changed = t;
      if (same) shown = t;
      else usleep(100);
    }
    if (shown < 0) {
      fprintf(stderr, "%s: the region did not show the reference within ten seconds\n", argv[0]);
      if (child > 0) kill(child, SIGTERM);
      return 1;
    }
    printf("first change %.1f ms, shown %.1f ms\n", changed, shown);
  }
  if (child > 0) {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  return 0;
}
