// The program of a layer's link check: it links the whole of one layer's
// library with only the libraries below it, so building it proves that the
// layer calls nothing of a higher one. Running it only names the layer.
#include <cstdio>

int main() {
    std::printf("%s links with the layers below it alone\n", HEXPOP_LAYER);
    return 0;
}
