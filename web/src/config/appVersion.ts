// The application's version, fixed by the build (see vite.config.ts).
declare const __APP_VERSION__: string;

export const APP_VERSION: string = __APP_VERSION__;
