// Writing a lesson observation: the lesson, a level and a note per thing the rubric looks for,
// and what went well and what to try next. Saved as a draft, or saved and shared.
import { useState } from 'react';
import { SAVE_LESSON_OBSERVATION, SHARE_LESSON_OBSERVATION } from '../api/teachingQualityDocuments';
import { localDayKey, toDateOnly, toNoonUtc } from '@tvh/common/dates/utcDays';
import {
  confirmAction,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitSelect,
  KitTextArea,
} from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext';
import {
  nextLevel,
  type CoverageRow,
  type LessonObservation,
  type ObservationRubric,
} from '../quality/trackerModel';
import type { QualityPerson } from './FollowUpForm';
import styles from './TeachingQuality.module.css';
import { useToastedMutation } from '@/ui/data/useServerMutation';

interface Rating {
  key: string;
  label: string;
  description: string;
  level: number | null;
  note: string;
}

const distinct = (pairs: (readonly [string, string])[]) =>
  pairs.filter(([id], i) => pairs.findIndex(([other]) => other === id) === i);

export function ObservationForm({
  editing,
  rubric,
  people,
  rows,
  onSaved,
  onClose,
}: {
  editing: LessonObservation | null;
  rubric: ObservationRubric;
  people: readonly QualityPerson[];
  rows: readonly CoverageRow[];
  onSaved: () => void;
  onClose: () => void;
}) {
  const send = useToastedMutation();
  const levels = editing?.levels ?? rubric.levels;
  const [saving, setSaving] = useState(false);
  const [form, setForm] = useState(() => ({
    teacherId: editing?.teacherId ?? '',
    day: toDateOnly(editing?.date) || localDayKey(),
    classSectionId: editing?.classSectionId ?? '',
    subjectId: editing?.subjectId ?? '',
    topicText: editing?.topicText ?? '',
    strengths: editing?.strengths ?? '',
    toDevelop: editing?.toDevelop ?? '',
    summary: editing?.summary ?? '',
  }));
  const [ratings, setRatings] = useState<Rating[]>(() =>
    editing
      ? editing.ratings.map((r) => ({ ...r, note: r.note ?? '' }))
      : rubric.criteria.map((c) => ({ ...c, level: null, note: '' })),
  );
  const set = (patch: Partial<typeof form>) => setForm((f) => ({ ...f, ...patch }));
  const rate = (key: string, patch: (r: Rating) => Partial<Rating>) =>
    setRatings((list) => list.map((r) => (r.key === key ? { ...r, ...patch(r) } : r)));

  const save = async (share: boolean) => {
    setSaving(true);
    const answer = await send(
      SAVE_LESSON_OBSERVATION,
      {
        input: {
          ...(editing ? { id: editing.id } : {}),
          teacherId: form.teacherId,
          classSectionId: form.classSectionId || null,
          subjectId: form.subjectId || null,
          date: toNoonUtc(form.day),
          topicText: form.topicText,
          strengths: form.strengths,
          toDevelop: form.toDevelop,
          summary: form.summary,
          ratings: ratings.map((r) => ({ key: r.key, level: r.level, note: r.note })),
        },
      },
      share ? undefined : 'Draft saved',
    );
    const saved = answer?.saveLessonObservation;
    if (saved && share) {
      const sure = await confirmAction(
        "Share this with the teacher? They will see everything written here, and it can't be changed afterwards.",
        { confirmLabel: 'Share' },
      );
      if (sure) await send(SHARE_LESSON_OBSERVATION, { id: saved.id }, 'Shared with the teacher');
    }
    setSaving(false);
    if (saved) onSaved();
  };

  const canSave = !!form.teacherId && !saving;
  return (
    <KitModal title={editing ? 'Edit observation' : 'New observation'} onClose={onClose}>
      <div className={styles.stack}>
        <p className={styles.muted}>
          Write what you saw in this lesson. The draft is yours alone until you share it; after that
          the teacher sees all of it and can reply.
        </p>
        <div className={styles.formGrid}>
          <KitField label="Teacher">
            <KitSelect
              value={form.teacherId}
              placeholder="Choose a teacher"
              options={people.filter((p) => p.isTeacher).map((p) => [p.id, p.name] as const)}
              onChange={(e) => set({ teacherId: e.target.value })}
            />
          </KitField>
          <KitField label="Date of the lesson">
            <KitInput
              type="date"
              value={form.day}
              max={localDayKey()}
              onChange={(e) => set({ day: e.target.value })}
            />
          </KitField>
          <KitField label="Class">
            <KitSelect
              value={form.classSectionId}
              placeholder="Not set"
              options={distinct(rows.map((r) => [r.classSectionId, r.classLabel] as const))}
              onChange={(e) => set({ classSectionId: e.target.value })}
            />
          </KitField>
          <KitField label="Subject">
            <KitSelect
              value={form.subjectId}
              placeholder="Not set"
              options={distinct(rows.map((r) => [r.subjectId, r.subjectName] as const))}
              onChange={(e) => set({ subjectId: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="What the lesson was about">
          <KitInput value={form.topicText} onChange={(e) => set({ topicText: e.target.value })} />
        </KitField>
        <h3 className={styles.subhead}>What you saw</h3>
        <p className={styles.muted}>
          Choose a level only for what this lesson showed. &quot;{levels[0] ?? ''}&quot; is not a
          low mark: one lesson rarely shows everything.
        </p>
        {ratings.map((r) => (
          <div key={r.key} className={styles.week} role="group" aria-label={r.label}>
            <strong>{r.label}</strong>
            <span className={styles.sub}>{r.description}</span>
            <div className={styles.actions}>
              {levels.map((label, i) => (
                <KitButton
                  key={label}
                  kind={r.level === i ? 'primary' : 'ghost'}
                  aria-pressed={r.level === i}
                  onClick={() => rate(r.key, (cur) => ({ level: nextLevel(cur.level, i) }))}
                >
                  {label}
                </KitButton>
              ))}
            </div>
            <KitField label="What you saw">
              <KitTextArea
                rows={2}
                value={r.note}
                onChange={(e) => rate(r.key, () => ({ note: e.target.value }))}
              />
            </KitField>
          </div>
        ))}
        {(
          [
            ['strengths', 'What went well', ''],
            ['toDevelop', 'What to try next', 'Ideas to try'],
            ['summary', 'Summary', 'In a few lines'],
          ] as const
        ).map(([key, label, placeholder]) => (
          <div key={key} className={styles.stack}>
            <span className={styles.label}>{label}</span>
            <RichTextEditor
              state={form[key]}
              placeholder={placeholder}
              onChange={(html) => set({ [key]: html })}
            />
          </div>
        ))}
        <div className={styles.actions}>
          <KitButton kind="ghost" disabled={!canSave} onClick={() => void save(false)}>
            Save draft
          </KitButton>
          <KitButton disabled={!canSave} onClick={() => void save(true)}>
            Save and share
          </KitButton>
        </div>
      </div>
    </KitModal>
  );
}
