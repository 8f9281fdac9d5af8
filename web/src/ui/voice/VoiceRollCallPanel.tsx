// The spoken roll call beside a class register: records, parses the transcript against the
// register's students and hands the proposed marks to the register, which shows them in its
// rows. Nothing is saved here; the teacher reviews and saves the register.
import { counted } from '@tvh/common/naming/counted';
import { Mic } from 'lucide-react';
import { useState } from 'react';
import { KitButton } from '../kit/KitButton';
import {
  parseVoiceAttendance,
  type AttendanceIntent,
  type RollCallStudent,
  type UnmatchedFragment,
} from './voiceAttendanceParser';
import { useVoiceCapture, type VoiceCapture } from './useVoiceCapture';
import styles from './VoiceRollCallPanel.module.css';

export interface VoiceRollCallPanelProps {
  students: readonly RollCallStudent[];
  onApply(intents: AttendanceIntent[]): void;
  /** The register is saving: no new recording starts meanwhile. */
  saving?: boolean;
  /** The capture hook's result; the panel uses its own unless one is given. */
  capture?: VoiceCapture;
}

interface ReadOut {
  heard: string;
  applied: number;
  unmatched: UnmatchedFragment[];
}

export function unmatchedText(unmatched: readonly UnmatchedFragment[]): string {
  return unmatched
    .map((u) => `"${u.fragment}"${u.reason === 'ambiguous' ? ' (ambiguous — say full name)' : ''}`)
    .join(', ');
}

function Panel({
  students,
  onApply,
  saving = false,
  capture,
}: Required<Omit<VoiceRollCallPanelProps, 'saving'>> & { saving: boolean }) {
  const [readOut, setReadOut] = useState<ReadOut | null>(null);
  const { isRecording, isTranscribing, error, start, stop } = capture;

  const stopAndParse = async () => {
    const transcript = await stop();
    if (!transcript) return;
    const { intents, unmatched } = parseVoiceAttendance(transcript, students);
    onApply(intents);
    setReadOut({
      heard: transcript,
      applied: new Set(intents.map((i) => i.studentId)).size,
      unmatched,
    });
  };

  return (
    <div className={styles.panel}>
      <div className={styles.controls}>
        {isRecording ? (
          <KitButton kind="danger" onClick={stopAndParse}>
            ■ Stop &amp; parse
          </KitButton>
        ) : (
          <KitButton onClick={() => void start()} disabled={isTranscribing || saving}>
            ● Start recording
          </KitButton>
        )}
        {isTranscribing && <span className={styles.busy}>Transcribing…</span>}
      </div>
      {error && <p className={styles.danger}>{error}</p>}
      {readOut && (
        <div className={styles.readOut}>
          <p>
            <strong>Heard:</strong> “{readOut.heard}”
          </p>
          {readOut.applied > 0 && (
            <p>
              {`Applied to ${counted(readOut.applied, 'student')} below — review and Save when ready.`}
            </p>
          )}
          {readOut.unmatched.length > 0 && (
            <p className={styles.danger}>{`Couldn't match: ${unmatchedText(readOut.unmatched)}`}</p>
          )}
        </div>
      )}
    </div>
  );
}

export function VoiceRollCallPanel({ capture, saving = false, ...rest }: VoiceRollCallPanelProps) {
  const [open, setOpen] = useState(false);
  // Held here, not in the folding part, so closing the panel never loses a running recording.
  const own = useVoiceCapture();
  return (
    <div className={styles.voice}>
      <KitButton kind="ghost" aria-expanded={open} onClick={() => setOpen(!open)}>
        <Mic size={16} aria-hidden />
        Voice
      </KitButton>
      {open && <Panel {...rest} saving={saving} capture={capture ?? own} />}
    </div>
  );
}
