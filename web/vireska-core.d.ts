// What the page's script finds before it: the core's emscripten factory (its own script, as
// emscripten makes it) and the core's WebAssembly being compiled (page.html, from the base64
// scripts/inline-web.py puts in). Only web/core.js uses them.

/** The core's emscripten module, with the runtime methods web/CMakeLists.txt exports. */
interface VireskaModule {
  HEAPU8: Uint8Array<ArrayBuffer>;
  HEAP32: Int32Array<ArrayBuffer>;
  _malloc(size: number): number;
  _free(pointer: number): void;
  UTF8ToString(pointer: number): string;
  lengthBytesUTF8(text: string): number;
  stringToUTF8(text: string, pointer: number, maxBytes: number): void;
  /** The glue's exports (web/glue*.cpp): numbers and pointers in, a number or a pointer out. */
  [name: `_vw_${string}`]: (...args: number[]) => number;
}

declare function VireskaCore(options: {
  instantiateWasm(imports: WebAssembly.Imports,
                  ready: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void): object;
}): Promise<VireskaModule>;

declare const vireskaWasm: Promise<WebAssembly.Module>;
