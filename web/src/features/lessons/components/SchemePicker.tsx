// The subject, class and term of the scheme to open.
import { useEffect, useState } from 'react';
import { KitButton, KitField, KitSelect } from '../../../ui/kit';
import type { TeachingOptions } from '../hooks/useTeacherTeachingOptions';
import type { SchemeKey } from '../scheme/openedSchemes';
import styles from './Scheme.module.css';

export function SchemePicker({
  options,
  online,
  opening,
  onOpen,
}: {
  options: TeachingOptions;
  online: boolean;
  opening: boolean;
  onOpen: (key: SchemeKey) => void;
}) {
  const [subject, setSubject] = useState('');
  const [grade, setGrade] = useState('');
  const [term, setTerm] = useState('');
  const grades = subject ? options.gradesOf(subject) : [];
  const current = options.currentTerm?.id ?? '';

  useEffect(() => {
    if (!term && current) setTerm(current);
  }, [term, current]);

  if (!options.loading && options.subjects.length === 0)
    return (
      <p className={styles.notice}>
        You have no subjects assigned yet. Ask your school admin to assign you subjects and classes.
      </p>
    );

  const gradePlaceholder = !subject
    ? 'Pick a subject first'
    : grades.length === 0
      ? 'No class assigned for this subject'
      : 'Select class';
  const ready = !!subject && grade !== '' && !!term && !opening;

  return (
    <div className={styles.panel}>
      <div className={styles.pickerRow}>
        <KitField label="Subject">
          <KitSelect
            value={subject}
            placeholder="Select subject"
            options={options.subjects.map((s) => [s.id, s.name] as const)}
            onChange={(e) => {
              const next = e.target.value;
              setSubject(next);
              const only = next ? options.gradesOf(next) : [];
              setGrade(only.length === 1 ? String(only[0].grade) : '');
            }}
          />
        </KitField>
        <KitField label="Class">
          <KitSelect
            value={grade}
            placeholder={gradePlaceholder}
            options={grades.map((g) => [g.grade, g.name] as const)}
            onChange={(e) => setGrade(e.target.value)}
          />
        </KitField>
        <KitField label="Term">
          <KitSelect
            value={term}
            placeholder="Select term"
            options={options.terms.map((t) => [t.id, t.name] as const)}
            onChange={(e) => setTerm(e.target.value)}
          />
        </KitField>
        <KitButton
          disabled={!ready}
          onClick={() => onOpen({ subject, classGrade: Number(grade), term })}
        >
          {opening ? 'Opening…' : online ? 'Open Scheme of Work' : 'Open (Offline — cached only)'}
        </KitButton>
      </div>
      {!online ? (
        <p className={styles.muted}>
          You can open schemes you&apos;ve already viewed online; new ones need connectivity.
        </p>
      ) : null}
    </div>
  );
}
