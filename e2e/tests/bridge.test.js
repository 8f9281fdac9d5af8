import assert from 'node:assert/strict';
import { test } from 'node:test';
import { inPage, windowForTests } from '../support/app.js';

// One window for the file: each test checks that the bridge keeps serving after its own
// refusal, so a later test in the same window proves that again.
const app = windowForTests();

test('a command that ends without answering rejects the page’s promise', async () => {
  const outcome = await inPage(app.driver, `(host) => host.invoke('automation_drop_responder')`);
  assert.deepEqual(outcome, {
    error: 'Command automation_drop_responder ended without an answer',
  });
  // The bridge keeps serving after it.
  const next = await inPage(
    app.driver,
    `(host) => host.invoke('plugin:sql|load', { db: 'sqlite:after_drop.db' })`,
  );
  assert.deepEqual(next, { value: 'sqlite:after_drop.db' });
});

test('arguments nested too deeply are refused and the bridge keeps serving', async () => {
  const outcome = await inPage(
    app.driver,
    `async (host) => {
      const db = await host.invoke('plugin:sql|load', { db: 'sqlite:deep.db' });
      let deep = [];
      for (let i = 0; i < 300; i += 1) deep = [deep];
      const refused = await host.invoke('plugin:sql|select', { db, query: 'SELECT 1', values: [deep] })
        .then(() => 'answered', (e) => String(e && e.message || e));
      const rows = await host.invoke('plugin:sql|select', { db, query: 'SELECT 1 AS one', values: [] });
      return { refused, rows };
    }`,
  );
  assert.deepEqual(outcome, {
    value: {
      refused: 'invalid bridge message: arguments nested more than 256 levels deep',
      rows: [{ one: 1 }],
    },
  });
});
