/** The command that starts the local school server with the given arguments (bundle.mjs). */
export function devserverCommand(args: string[]): Promise<{ command: string; args: string[] }>;
