// "Assign a cover teacher" for a lesson that has none: the teachers free then, the best first.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { ASSIGN_LESSON_COVER, LESSON_COVER_OPTIONS } from '../api/controlRoomDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitField, KitInput, KitModal } from '@/ui/kit';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { type OpsItem } from '@/ui/oversight';
import type { LessonCoverOptionsAnswer } from '@/sync/answers.generated';
import styles from './ControlRoom.module.css';

type CoverOption = NonNullable<NonNullable<LessonCoverOptionsAnswer['lessonCoverOptions']>[number]>;

export const NO_FREE_TEACHER =
  'No teacher is free at this time. You can cancel the lesson from Staff → Accountability, or close this item with a reason.';

export function LessonCoverDialog({
  item,
  onClose,
  onAssigned,
}: {
  item: OpsItem;
  onClose: () => void;
  onAssigned: () => void;
}) {
  const client = useApolloClient();
  const send = useToastedMutation();
  const lesson = item.target?.id ?? '';
  const [options, setOptions] = useState<CoverOption[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [chosen, setChosen] = useState<string | null>(null);
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let alive = true;
    queryOrThrow(client, LESSON_COVER_OPTIONS, {
      periodAttendance: lesson,
    }).then(
      (res) =>
        alive &&
        // A teacher without an id cannot be chosen, so is not offered.
        setOptions((res.lessonCoverOptions ?? []).filter((o): o is CoverOption => !!o?.id)),
      (err: Error) => alive && setError(err.message),
    );
    return () => {
      alive = false;
    };
  }, [client, lesson]);

  const assign = async () => {
    if (!chosen) return;
    setSaving(true);
    const data = await send(
      ASSIGN_LESSON_COVER,
      { periodAttendance: lesson, teacher: chosen, note: note.trim() || null },
      'Cover teacher assigned',
    );
    setSaving(false);
    if (data) onAssigned();
  };

  let body;
  if (error) body = <p className={styles.error}>{error}</p>;
  else if (!options) body = <p className={styles.muted}>Finding free teachers…</p>;
  else if (options.length === 0) body = <p className={styles.muted}>{NO_FREE_TEACHER}</p>;
  else
    body = (
      <>
        <div className={styles.options} role="group" aria-label="Free teachers">
          {options.map((option) => (
            <button
              key={option.id}
              type="button"
              aria-pressed={chosen === option.id}
              className={`${styles.option} ${chosen === option.id ? styles.chosen : ''}`}
              onClick={() => setChosen(option.id ?? null)}
            >
              <span className={styles.optionHead}>
                <strong>{option.name}</strong>
                {option.overLimit ? (
                  <KitBadge tone="warn">Over a limit</KitBadge>
                ) : option.teachesSubject ? (
                  <KitBadge tone="ok">Teaches this subject</KitBadge>
                ) : null}
              </span>
              <span className={styles.muted}>{(option.reasons ?? []).join(' · ')}</span>
              {option.overLimit ? (
                <span className={styles.late}>{(option.limitReasons ?? []).join(' · ')}</span>
              ) : null}
            </button>
          ))}
        </div>
        <KitField label="Note for the cover teacher (optional)">
          <KitInput
            value={note}
            maxLength={300}
            placeholder="e.g. Continue from page 42"
            onChange={(e) => setNote(e.target.value)}
          />
        </KitField>
      </>
    );

  return (
    <KitModal
      title="Assign a cover teacher"
      onClose={onClose}
      onSave={() => void assign()}
      saveLabel="Assign"
      saving={saving}
      canSave={chosen !== null}
    >
      <p className={styles.itemTitle}>{item.title}</p>
      {item.detail ? <p className={styles.muted}>{item.detail}</p> : null}
      {body}
    </KitModal>
  );
}
