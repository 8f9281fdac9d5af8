// A page on the real local database and the devserver: the SQL bridge for the file, a fresh
// database and an unmounted tree around each test, and the file's devserver.
import { cleanup } from '@testing-library/react';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import type { SqlBridge } from '../sqlbridge';
import { devserverSuite } from './devserverSuite';
import { freshPageDb, openPageDb } from './hookHarness';

export function pageServerSuite(): ReturnType<typeof devserverSuite> {
  let bridge: SqlBridge | undefined;
  beforeAll(async () => {
    bridge = await openPageDb();
  });
  afterAll(async () => {
    await bridge?.stop();
  });
  const suite = devserverSuite();
  beforeEach(async () => {
    await freshPageDb();
  });
  // Registered after the suite's own, so trees unmount before their clients go away.
  afterEach(() => cleanup());
  return suite;
}
