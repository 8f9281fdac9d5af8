// A file the user picks in the host's open dialog, read whole. The dialog adds the picked path
// to what the file-system plugin may read during this run; nothing else is readable.
import { readFile } from '../../platform/files';
import { invoke } from '../../platform/host';

export interface FileFilter {
  name: string;
  extensions: string[];
}

/** The chosen path, or null when the dialog was cancelled. */
export async function pickFilePath(filters: FileFilter[], title?: string): Promise<string | null> {
  const picked = await invoke<string | string[] | null>('plugin:dialog|open', {
    options: { multiple: false, filters, ...(title ? { title } : {}) },
  });
  if (Array.isArray(picked)) return picked[0] ?? null;
  return picked || null;
}

export const readPickedFile = (path: string): Promise<Uint8Array> => readFile(path);

/** The last part of a path, whichever separator it uses. */
export const fileNameOf = (path: string): string => path.split(/[/\\]/).pop() ?? path;
