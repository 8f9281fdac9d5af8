// The subject, class and term of the scheme to open.
import { useState } from 'react';
import { KitButton } from '@/ui/kit';
import type { TeachingOptions } from '../hooks/useTeacherTeachingOptions';
import type { SchemeKey } from '../scheme/openedSchemes';
import { TeachingPickerFrame, useTermStartingCurrent } from './TeachingPickerFrame';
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
  const [term, setTerm] = useTermStartingCurrent(options);
  const grades = subject ? options.gradesOf(subject) : [];

  if (!options.loading && options.subjects.length === 0)
    return (
      <p className={styles.notice}>
        You have no subjects assigned yet. Ask your school admin to assign you subjects and classes.
      </p>
    );

  const ready = !!subject && grade !== '' && !!term && !opening;

  return (
    <div className={styles.panel}>
      <TeachingPickerFrame
        options={options}
        className={styles.pickerRow}
        subject={subject}
        onSubject={(next) => {
          setSubject(next);
          const only = next ? options.gradesOf(next) : [];
          setGrade(only.length === 1 ? String(only[0].grade) : '');
        }}
        classValue={grade}
        classOptions={grades.map((g) => [g.grade, g.name] as const)}
        onClass={setGrade}
        term={term}
        onTerm={setTerm}
      >
        <KitButton
          disabled={!ready}
          onClick={() => onOpen({ subject, classGrade: Number(grade), term })}
        >
          {opening ? 'Opening…' : online ? 'Open Scheme of Work' : 'Open (Offline — cached only)'}
        </KitButton>
      </TeachingPickerFrame>
      {!online ? (
        <p className={styles.muted}>
          You can open schemes you&apos;ve already viewed online; new ones need connectivity.
        </p>
      ) : null}
    </div>
  );
}
