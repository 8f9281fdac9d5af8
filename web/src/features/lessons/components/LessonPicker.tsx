// The subject, class section and term of the lesson pages; the term starts as the current one.
import { useEffect, useRef, useState } from 'react';
import type { TeachingOptions } from '../hooks/useTeacherTeachingOptions';
import { TeachingPickerFrame, useTermStartingCurrent } from './TeachingPickerFrame';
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
  const [term, setTerm] = useTermStartingCurrent(options);
  const sections = subject ? options.sectionsOf(subject) : [];

  // A subject taught in one class only chooses that class, also once the classes have loaded.
  const onlySection = sections.length === 1 ? sections[0].id : '';
  useEffect(() => {
    if (!section && onlySection) setSection(onlySection);
  }, [section, onlySection]);

  const grade = sections.find((s) => s.id === section)?.grade;
  // The lists are read again as the sync brings records. A choice is told to the page only when
  // it changes: told again, or told as none while a re-read briefly lacks the chosen class, the
  // page would close the note open on it and drop what was being written.
  const told = useRef<string | null>(null);
  useEffect(() => {
    const picked = `${subject}|${section}|${term}|`;
    if (subject && section && term && grade === undefined && told.current?.startsWith(picked))
      return;
    const choice =
      subject && section && term && grade !== undefined
        ? { subject, classSection: section, term, classGrade: grade }
        : null;
    const key = choice ? `${picked}${grade}` : '';
    if (key === told.current) return;
    told.current = key;
    onChoose(choice);
  }, [subject, section, term, grade, onChoose]);

  return (
    <TeachingPickerFrame
      options={options}
      className={styles.pickerRow}
      subject={subject}
      subjectPlaceholder={options.subjects.length ? 'Select subject' : 'No subjects assigned'}
      onSubject={(next) => {
        setSubject(next);
        const only = next ? options.sectionsOf(next) : [];
        setSection(only.length === 1 ? only[0].id : '');
      }}
      classValue={section}
      classOptions={sections.map((s) => [s.id, s.name] as const)}
      onClass={setSection}
      term={term}
      onTerm={setTerm}
    />
  );
}
