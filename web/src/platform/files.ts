// Whole files through the host's file-system plugin. Bytes cross the bridge as Base64 text;
// only paths the user picked in a dialog of this run are allowed ("forbidden path: <path>").

import { invoke } from './host';

export function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return btoa(binary);
}

export function base64ToBytes(text: string): Uint8Array {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export async function readFile(path: string): Promise<Uint8Array> {
  return base64ToBytes(await invoke<string>('plugin:fs|read_file', { path }));
}

export async function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  await invoke('plugin:fs|write_file', { path, data: bytesToBase64(bytes) });
}
