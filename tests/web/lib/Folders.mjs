// Where the tests find the host build (vorkan-chart) and the page: VORKAN_BUILD_DIR and
// VORKAN_WEB_DIR, as CTest sets them, else build/ and build-web/ of this checkout.
import path from "node:path";
import { fileURLToPath } from "node:url";

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

export const kBuildDir = process.env.VORKAN_BUILD_DIR || path.join(top, "build");
export const kWebDir = process.env.VORKAN_WEB_DIR || path.join(top, "build-web");
