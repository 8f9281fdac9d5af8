// Dictation into a note: records from the microphone and hands over what was said.
import { KitButton } from '@/ui/kit';
import { useVoiceCapture } from '@/ui/voice/useVoiceCapture';
import styles from './LessonNotes.module.css';

export function DictateButton({ onTranscript }: { onTranscript: (text: string) => void }) {
  const voice = useVoiceCapture();
  const label = voice.isTranscribing
    ? 'Transcribing…'
    : voice.isRecording
      ? '■ Stop dictation'
      : '🎙 Dictate';
  return (
    <div className={styles.dictation}>
      <KitButton
        kind="ghost"
        disabled={voice.isTranscribing}
        onClick={async () => {
          if (!voice.isRecording) {
            await voice.start();
            return;
          }
          const said = await voice.stop();
          if (said) onTranscript(said);
        }}
      >
        {label}
      </KitButton>
      {voice.error ? <p className={styles.error}>{voice.error}</p> : null}
    </div>
  );
}
