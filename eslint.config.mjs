// ESLint for the page's script (web/*.js, ES modules run by browsers): the recommended rules and
// a few more that catch real faults.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["build/", "build-*/", "node_modules/"] },
  js.configs.recommended,
  {
    files: ["web/**/*.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "module",
      globals: globals.browser,
    },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
      "array-callback-return": "error",
      "no-self-compare": "error",
      "no-template-curly-in-string": "error",
      "no-unmodified-loop-condition": "error",
      "no-unreachable-loop": "error",
      "no-promise-executor-return": "error",
      "no-unused-vars": ["error", { caughtErrors: "all" }],
      // Window properties that a missing local of the same name would silently reach.
      "no-restricted-globals": ["error", "event", "name", "status", "open", "close", "print",
                                "top", "parent", "length", "origin", "self", "find", "stop"],
    },
  },
  {
    // The core is reached through web/core.js alone: its exports and memory are named nowhere
    // else.
    files: ["web/**/*.js"],
    ignores: ["web/core.js"],
    rules: {
      "no-restricted-syntax": ["error", {
        selector: "MemberExpression[property.name=/^(_vw_|_malloc$|_free$|ccall$|cwrap$|UTF8ToString$|" +
                  "stringToUTF8$|lengthBytesUTF8$|HEAP)/]",
        message: "The core is called through web/core.js only.",
      }],
    },
  },
];
