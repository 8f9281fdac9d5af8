// Adding or editing one true/false statement. It sits above the list rather than in a dialog,
// so a run of statements can be typed one after another.
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import styles from './engagement.module.css';

export interface SchoolFact {
  id: string;
  statement: string;
  isTrue: boolean;
  explanation?: string | null;
  level?: number | null;
  isPublished: boolean;
  isPublic: boolean;
}

export const LEVELS = [
  ['', 'Everyone'],
  ['0', 'Early years'],
  ['1', 'Grades 1–3'],
  ['2', 'Grades 4–6'],
  ['3', 'Grades 7–9'],
  ['4', 'Grades 10–12'],
] as const;

export const levelText = (level: number | null | undefined) =>
  LEVELS.find(
    ([key]) => key === (level === null || level === undefined ? '' : String(level)),
  )?.[1] ?? String(level);

export function FactForm({
  fact,
  onSave,
  onCancel,
}: {
  fact: SchoolFact | null;
  onSave: (input: Record<string, unknown>) => Promise<boolean>;
  onCancel: () => void;
}) {
  const [statement, setStatement] = useState(fact?.statement ?? '');
  const [isTrue, setIsTrue] = useState(fact?.isTrue ?? true);
  const [level, setLevel] = useState(
    fact?.level === null || fact?.level === undefined ? '' : String(fact.level),
  );
  const [explanation, setExplanation] = useState(fact?.explanation ?? '');
  const [isPublic, setIsPublic] = useState(fact?.isPublic ?? true);
  const [saving, setSaving] = useState(false);

  const save = async () => {
    setSaving(true);
    const saved = await onSave({
      statement,
      isTrue,
      explanation,
      level: level === '' ? null : Number(level),
      isPublic,
    });
    setSaving(false);
    if (!saved) return;
    if (fact) {
      onCancel();
      return;
    }
    setStatement('');
    setExplanation('');
  };

  return (
    <section className={styles.panel} aria-label={fact ? 'Edit statement' : 'Add a statement'}>
      <h2 className={styles.heading}>{fact ? 'Edit statement' : 'Add a statement'}</h2>
      <div className={styles.form}>
        <KitField label="Statement">
          <KitInput
            value={statement}
            maxLength={200}
            placeholder="Our school was founded in 1985."
            onChange={(e) => setStatement(e.target.value)}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Answer">
            <KitSelect
              value={isTrue ? 'true' : 'false'}
              options={[
                ['true', 'Fact (true)'],
                ['false', 'Fiction (false)'],
              ]}
              onChange={(e) => setIsTrue(e.target.value === 'true')}
            />
          </KitField>
          <KitField label="For">
            <KitSelect value={level} options={LEVELS} onChange={(e) => setLevel(e.target.value)} />
          </KitField>
        </div>
        <KitField label="Explanation shown after answering (optional)">
          <KitInput
            value={explanation}
            maxLength={300}
            onChange={(e) => setExplanation(e.target.value)}
          />
        </KitField>
        <label className={styles.tick}>
          <input
            type="checkbox"
            checked={isPublic}
            onChange={(e) => setIsPublic(e.target.checked)}
          />
          Share with students in other schools
        </label>
        <div className={styles.actions}>
          <KitButton busy={saving} disabled={!statement.trim()} onClick={() => void save()}>
            {fact ? 'Save changes' : 'Add statement'}
          </KitButton>
          {fact ? (
            <KitButton kind="ghost" onClick={onCancel}>
              Cancel
            </KitButton>
          ) : null}
        </div>
      </div>
    </section>
  );
}
