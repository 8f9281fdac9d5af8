import { useState } from 'react';

/** [running, run]: run(work) marks the button's action as running until the work settles. */
export function useRunning(): [boolean, (work: () => Promise<unknown>) => Promise<void>] {
  const [running, setRunning] = useState(false);
  const run = async (work: () => Promise<unknown>) => {
    setRunning(true);
    try {
      await work();
    } finally {
      setRunning(false);
    }
  };
  return [running, run];
}
