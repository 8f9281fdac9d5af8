// "Class Period Attendance": every scheduled lesson of a day by teacher, marked by the administrator.
import { useMemo, useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { dayKeyMidnightIso, utcDayKey, utcMidnight } from '@tvh/common/dates/utcDays';
import { KitBadge, KitButton, KitField, KitInput, KitPage, KitSelect } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import {
  BOARD_MARKS,
  BOARD_STATUSES,
  emptyBoardText,
  groupByTeacher,
  lessonPlace,
  lessonTitle,
} from './boardLessons';
import { useAttendanceBoard } from './useAttendanceBoard';
import styles from './AdminAttendanceBoard.module.css';

const TEACHER_LIMIT = 200;

export function AdminAttendanceBoard() {
  const [day, setDay] = useState(() => utcMidnight().toISOString());
  const [status, setStatus] = useState('');
  const [teacher, setTeacher] = useState('');
  const board = useAttendanceBoard({ day, status, teacher });
  const teachers = useLoadFromDB({ store: 'teachers', pageSize: TEACHER_LIMIT });
  const teacherOptions = useMemo(
    () =>
      teachers.items
        .map((t) => [String(t.id), staffDisplayName(t)] as const)
        .sort((a, b) => a[1].localeCompare(b[1])),
    [teachers.items],
  );
  const groups = useMemo(() => groupByTeacher(board.lessons), [board.lessons]);

  return (
    <KitPage title="Class Period Attendance">
      <div className={styles.controls}>
        <KitField label="Date">
          <KitInput
            type="date"
            value={utcDayKey(day)}
            onChange={(e) => {
              if (e.target.value) setDay(dayKeyMidnightIso(e.target.value));
            }}
          />
        </KitField>
        <KitField label="Status">
          <KitSelect
            value={status}
            options={[['', 'All'], ...BOARD_STATUSES]}
            onChange={(e) => setStatus(e.target.value)}
          />
        </KitField>
        <KitField label="Teacher">
          <KitSelect
            value={teacher}
            options={[['', 'All teachers'], ...teacherOptions]}
            onChange={(e) => setTeacher(e.target.value)}
          />
        </KitField>
      </div>
      {board.error ? (
        <p className={styles.error} role="alert">
          {board.error}
        </p>
      ) : null}
      {groups.length === 0 ? (
        board.error ? null : (
          <p className={styles.empty}>
            {board.loading ? 'Loading attendance…' : emptyBoardText(status)}
          </p>
        )
      ) : (
        groups.map((group) => (
          <section key={group.teacherId} className={styles.group} aria-label={group.name}>
            <h2 className={styles.teacher}>{group.name}</h2>
            <ul className={styles.lessons}>
              {group.lessons.map((lesson) => (
                <li key={lesson.id} className={styles.lesson}>
                  <span className={styles.period}>P{lesson.period}</span>
                  <span className={styles.what}>
                    <span className={styles.subject}>{lessonTitle(lesson)}</span>
                    <span className={styles.place}>{lessonPlace(lesson)}</span>
                  </span>
                  <span>
                    {lesson.status === 'SCHEDULED' ? (
                      <KitBadge tone="warn">Not marked</KitBadge>
                    ) : null}
                  </span>
                  <span className={styles.marks}>
                    {BOARD_MARKS.map(([value, label]) => (
                      <KitButton
                        key={value}
                        kind={lesson.status === value ? 'primary' : 'ghost'}
                        aria-pressed={lesson.status === value}
                        disabled={board.marking}
                        onClick={() => void board.mark(lesson, value)}
                      >
                        {label}
                      </KitButton>
                    ))}
                  </span>
                </li>
              ))}
            </ul>
          </section>
        ))
      )}
    </KitPage>
  );
}
