// The subject, class section and term of the lesson pages; the term starts as the current one.
import { useEffect, useState } from 'react';
import { KitField, KitSelect } from '../../../ui/kit';
import type { TeachingOptions } from '../hooks/useTeacherTeachingOptions';
import styles from './LessonNotes.module.css';

export interface LessonChoice {
  subject: string;
  classSection: string;
  term: string;
  classGrade: number;
}

export function LessonPicker({
  options,
  onChoose,
}: {
  options: TeachingOptions;
  onChoose: (choice: LessonChoice | null) => void;
}) {
  const [subject, setSubject] = useState('');
  const [section, setSection] = useState('');
  const [term, setTerm] = useState('');
  const sections = subject ? options.sectionsOf(subject) : [];
  const current = options.currentTerm?.id ?? '';

  useEffect(() => {
    if (!term && current) setTerm(current);
  }, [term, current]);

  // A subject taught in one class only chooses that class, also once the classes have loaded.
  const onlySection = sections.length === 1 ? sections[0].id : '';
  useEffect(() => {
    if (!section && onlySection) setSection(onlySection);
  }, [section, onlySection]);

  const grade = sections.find((s) => s.id === section)?.grade;
  useEffect(() => {
    onChoose(
      subject && section && term && grade !== undefined
        ? { subject, classSection: section, term, classGrade: grade }
        : null,
    );
  }, [subject, section, term, grade, onChoose]);

  const sectionPlaceholder = !subject
    ? 'Pick a subject first'
    : sections.length === 0
      ? 'No class assigned for this subject'
      : 'Select class';

  return (
    <div className={styles.pickerRow}>
      <KitField label="Subject">
        <KitSelect
          value={subject}
          placeholder={options.subjects.length ? 'Select subject' : 'No subjects assigned'}
          options={options.subjects.map((s) => [s.id, s.name] as const)}
          onChange={(e) => {
            const next = e.target.value;
            setSubject(next);
            const only = next ? options.sectionsOf(next) : [];
            setSection(only.length === 1 ? only[0].id : '');
          }}
        />
      </KitField>
      <KitField label="Class">
        <KitSelect
          value={section}
          placeholder={sectionPlaceholder}
          options={sections.map((s) => [s.id, s.name] as const)}
          onChange={(e) => setSection(e.target.value)}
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
    </div>
  );
}
