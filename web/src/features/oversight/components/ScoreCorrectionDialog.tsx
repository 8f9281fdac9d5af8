// Corrects a hand-entered score with a reason; the ledger keeps both scores and the reason.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { CORRECT_GRADE, STUDENT_SCORES_FOR_CORRECTION } from '../api/ledgerDocuments';
import {
  KitField,
  KitInput,
  KitModal,
  KitSelect,
  KitTextArea,
  PersonPicker,
  type PickedPerson,
} from '@/ui/kit';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import {
  canSaveCorrection,
  handEntered,
  scoreLabel,
  type CorrectableScore,
} from './scoreCorrection';
import styles from '../pages/AccountabilityLedger.module.css';

type Scores = { items: CorrectableScore[] | null; loading: boolean; error: string | null };

export function ScoreCorrectionDialog({
  onClose,
  onCorrected,
}: {
  onClose: () => void;
  onCorrected: () => void;
}) {
  const client = useApolloClient();
  const send = useToastedMutation();
  const engine = useOptionalSyncEngine();
  const [student, setStudent] = useState<PickedPerson | null>(null);
  const [scores, setScores] = useState<Scores>({ items: null, loading: false, error: null });
  const [chosen, setChosen] = useState('');
  const [value, setValue] = useState('');
  const [reason, setReason] = useState('');
  const [saving, setSaving] = useState(false);
  const score = scores.items?.find((s) => s.id === chosen) ?? null;

  const pick = async (person: PickedPerson | null) => {
    setStudent(person);
    setChosen('');
    setValue('');
    if (!person) return setScores({ items: null, loading: false, error: null });
    setScores({ items: null, loading: true, error: null });
    try {
      const res = await queryOrThrow(client, STUDENT_SCORES_FOR_CORRECTION, {
        input: { student: person.id, limit: 200 },
      });
      setScores({ items: handEntered(res.grades.items), loading: false, error: null });
    } catch (err) {
      setScores({ items: null, loading: false, error: (err as Error).message });
    }
  };

  const save = async () => {
    if (!score) return;
    setSaving(true);
    const done = await send(
      CORRECT_GRADE,
      { id: score.id, percentage: Number(value), reason: reason.trim() },
      'Score corrected',
    );
    setSaving(false);
    if (!done) return;
    // This computer's copy of the score follows at once; a failed pull is caught up later.
    await engine?.syncOne('grade_records').catch(() => undefined);
    onCorrected();
    onClose();
  };

  return (
    <KitModal
      title="Correct a score"
      saveLabel="Save correction"
      onSave={() => void save()}
      saving={saving}
      canSave={canSaveCorrection(score, value, reason)}
      onClose={onClose}
    >
      <div className={styles.form}>
        <PersonPicker
          label="Student"
          kind="STUDENT"
          value={student}
          onChange={(p) => void pick(p)}
        />
        {scores.loading ? <p className={styles.muted}>Loading scores…</p> : null}
        {scores.error ? <p className={styles.error}>{scores.error}</p> : null}
        {scores.items && scores.items.length === 0 ? (
          <p className={styles.muted}>This student has no hand-entered scores.</p>
        ) : null}
        {scores.items && scores.items.length > 0 ? (
          <KitField label="Score to correct">
            <KitSelect
              placeholder="Choose a score"
              value={chosen}
              options={scores.items.map((s) => [s.id, scoreLabel(s)] as const)}
              onChange={(e) => setChosen(e.target.value)}
            />
          </KitField>
        ) : null}
        {score ? (
          <>
            <KitField label="Correct score" hint={`Now ${score.percentage ?? 'none'}.`}>
              <KitInput
                type="number"
                min={0}
                max={100}
                step="any"
                value={value}
                onChange={(e) => setValue(e.target.value)}
              />
            </KitField>
            <KitField
              label="Why is it being changed?"
              hint="Kept in the ledger beside the old and new score. If the student's report is already published, generate it again afterwards."
            >
              <KitTextArea value={reason} onChange={(e) => setReason(e.target.value)} />
            </KitField>
          </>
        ) : null}
      </div>
    </KitModal>
  );
}
