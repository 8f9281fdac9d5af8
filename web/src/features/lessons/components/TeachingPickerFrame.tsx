// The subject, class and term selects the teacher's lesson pages open with: the class waits for a
// subject, and the term starts as the current one.
import { useEffect, useState, type ReactNode } from 'react';
import { KitField, KitSelect, type KitOption } from '@/ui/kit';
import type { TeachingOptions } from '../hooks/useTeacherTeachingOptions';

/** The chosen term, set to the current term once that is known and nothing is chosen yet. */
export function useTermStartingCurrent(options: TeachingOptions) {
  const [term, setTerm] = useState('');
  const current = options.currentTerm?.id ?? '';
  useEffect(() => {
    if (!term && current) setTerm(current);
  }, [term, current]);
  return [term, setTerm] as const;
}

export function TeachingPickerFrame({
  options,
  className,
  subject,
  subjectPlaceholder = 'Select subject',
  onSubject,
  classValue,
  classOptions,
  onClass,
  term,
  onTerm,
  children,
}: {
  options: TeachingOptions;
  className: string;
  subject: string;
  subjectPlaceholder?: string;
  onSubject: (subject: string) => void;
  classValue: string;
  classOptions: readonly KitOption[];
  onClass: (value: string) => void;
  term: string;
  onTerm: (term: string) => void;
  /** What follows the three selects in the row (an "Open" button). */
  children?: ReactNode;
}) {
  const classPlaceholder = !subject
    ? 'Pick a subject first'
    : classOptions.length === 0
      ? 'No class assigned for this subject'
      : 'Select class';
  return (
    <div className={className}>
      <KitField label="Subject">
        <KitSelect
          value={subject}
          placeholder={subjectPlaceholder}
          options={options.subjects.map((s) => [s.id, s.name] as const)}
          onChange={(e) => onSubject(e.target.value)}
        />
      </KitField>
      <KitField label="Class">
        <KitSelect
          value={classValue}
          placeholder={classPlaceholder}
          options={classOptions}
          onChange={(e) => onClass(e.target.value)}
        />
      </KitField>
      <KitField label="Term">
        <KitSelect
          value={term}
          placeholder="Select term"
          options={options.terms.map((t) => [t.id, t.name] as const)}
          onChange={(e) => onTerm(e.target.value)}
        />
      </KitField>
      {children}
    </div>
  );
}
