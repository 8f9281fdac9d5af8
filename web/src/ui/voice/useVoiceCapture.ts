// Records from the microphone and transcribes offline through the host's two voice commands.
import { useCallback, useState } from 'react';
import { invoke } from '../../platform/host';
import { failureText } from '../failureText';

export const START_FAILED = 'Failed to start voice capture.';
export const TRANSCRIBE_FAILED = 'Failed to transcribe recording.';

export interface VoiceCapture {
  isRecording: boolean;
  isTranscribing: boolean;
  error: string | null;
  /** Resolves true once recording runs, false when it could not start. */
  start(): Promise<boolean>;
  /** Resolves the transcript ("" when nothing was heard), or null when stopping failed. */
  stop(): Promise<string | null>;
}

export function useVoiceCapture(): VoiceCapture {
  const [isRecording, setRecording] = useState(false);
  const [isTranscribing, setTranscribing] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const start = useCallback(async () => {
    setError(null);
    try {
      await invoke('start_voice_capture');
      setRecording(true);
      return true;
    } catch (failure) {
      setError(failureText(failure, START_FAILED));
      setRecording(false);
      return false;
    }
  }, []);

  const stop = useCallback(async () => {
    setRecording(false);
    setTranscribing(true);
    try {
      // Lasts as long as the first-use model download and the transcription take.
      const transcript = await invoke<string | null>('stop_voice_capture');
      setTranscribing(false);
      return transcript || '';
    } catch (failure) {
      setError(failureText(failure, TRANSCRIBE_FAILED));
      setTranscribing(false);
      return null;
    }
  }, []);

  return { isRecording, isTranscribing, error, start, stop };
}
