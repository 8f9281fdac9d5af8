import { useEffect, useState } from 'react';
import { useSocketClient } from './socketContext';

export interface SocketProgress {
  readonly text: string;
  readonly progress: number;
}

interface ProgressPayload {
  stage?: unknown;
  progress?: unknown;
  error?: unknown;
}

/** The latest stage a long server task reports on `event` while the caller is mounted. */
export function useSocketProgress(
  event: string,
  initialText: string,
  logError: (...args: unknown[]) => void = console.error,
): SocketProgress {
  const client = useSocketClient();
  const [state, setState] = useState<SocketProgress>({ text: initialText, progress: 0 });
  useEffect(() => {
    const onProgress = (payload: ProgressPayload | null | undefined) => {
      const { stage, progress, error } = payload ?? {};
      if (error) logError('Error: ', error);
      setState((prev) => ({
        text: typeof stage === 'string' ? stage : prev.text,
        progress:
          typeof progress === 'number' && Number.isFinite(progress) ? progress : prev.progress,
      }));
    };
    client.socket.on(event, onProgress);
    return () => {
      client.socket.off(event, onProgress);
    };
  }, [client, event, logError]);
  return state;
}
