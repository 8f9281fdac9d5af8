// The page's service worker turns a push message into a desktop notification.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';

const SOURCE = readFileSync(resolve(__dirname, '../../../public/service-worker.js'), 'utf8');

/** Loads the worker into a fresh scope and delivers one push event with the given text. */
async function push(text: string | null) {
  const handlers = new Map<string, (event: unknown) => void>();
  const shown: Array<[string, unknown]> = [];
  const self = {
    addEventListener: (type: string, handler: (event: unknown) => void) =>
      handlers.set(type, handler),
    registration: {
      showNotification: async (title: string, options: unknown) =>
        void shown.push([title, options]),
    },
  };
  runInNewContext(SOURCE, { self });
  const waits: Promise<unknown>[] = [];
  handlers.get('push')!({
    data: text === null ? null : { json: () => JSON.parse(text), text: () => text },
    waitUntil: (p: Promise<unknown>) => waits.push(p),
  });
  await Promise.all(waits);
  return shown;
}

describe('the service worker', () => {
  it('shows a pushed message with its title, its message as the body and the app icon', async () => {
    expect(
      await push(JSON.stringify({ title: 'Results out', message: 'Term two results' })),
    ).toEqual([['Results out', { body: 'Term two results', icon: './logo192.png' }]]);
  });

  it('still shows a message that is not JSON, as text', async () => {
    expect(await push('Plain words')).toEqual([
      ['TVH Admin', { body: 'Plain words', icon: './logo192.png' }],
    ]);
  });

  it('shows an empty push with the application name', async () => {
    expect(await push(null)).toEqual([['TVH Admin', { body: '', icon: './logo192.png' }]]);
  });
});
