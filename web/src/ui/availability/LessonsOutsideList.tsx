// Lessons already on approved timetables that the times leave out.
import { counted } from '@tvh/common/naming/counted';
import { minutesText } from '@tvh/common/timeWindows/clockMinutes';
import { type LessonOutside } from '@tvh/common/timeWindows/lessonsOutside';
import { dayTitle } from './dayNames';
import styles from './Availability.module.css';

export interface LessonGroup {
  teacherName: string;
  lessons: LessonOutside[];
}

export function lessonRowText(lesson: LessonOutside): string {
  const times =
    lesson.start !== null && lesson.end !== null
      ? ` (${minutesText(lesson.start)} – ${minutesText(lesson.end)})`
      : '';
  const subject = lesson.subjectName ? ` · ${lesson.subjectName}` : '';
  return `${lesson.classLabel || 'A class'} · ${dayTitle(lesson.day)} · Period ${lesson.period}${times}${subject}`;
}

export function LessonsOutsideList({ groups, saved }: { groups: LessonGroup[]; saved: boolean }) {
  const count = groups.reduce((n, g) => n + g.lessons.length, 0);
  if (count === 0) return null;
  const named = groups.length > 1;
  return (
    <section className={styles.outside} aria-label="Lessons outside">
      <h4 className={styles.outsideTitle}>
        {`${counted(count, 'lesson')} already on a timetable outside ${saved ? 'these' : 'the new'} times`}
      </h4>
      <p className={styles.note}>
        {saved
          ? "Their class teachers are told. Those timetables can't be submitted again until the lessons get another teacher or time."
          : "If you save, their class teachers are told, and those timetables can't be submitted again until the lessons move."}
      </p>
      <ul className={styles.outsideList}>
        {groups.flatMap((g) =>
          g.lessons.map((lesson) => (
            <li key={`${g.teacherName}:${lesson.key}`}>
              {named ? `${g.teacherName}: ` : ''}
              {lessonRowText(lesson)}
            </li>
          )),
        )}
      </ul>
    </section>
  );
}
