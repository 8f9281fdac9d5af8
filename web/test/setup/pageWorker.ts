import { cleanup } from '@testing-library/react';
import { afterAll } from 'vitest';

// Page files share their worker's window: whatever a file left mounted (and the timers and
// subscriptions its effects hold) is taken down before the next file starts.
afterAll(() => {
  cleanup();
});
