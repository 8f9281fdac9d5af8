// "Student attendance": one class section's day, its figures and 30-day trend, and the
// administrator's marks.
import { useMemo, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { KitBadge, KitButton, KitField, KitInput, KitPage, KitSelect } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { displayName } from '@tvh/common/naming/personName';
import { useClassNames } from '@/ui/naming/useClassNames';
import { MarkButtons } from '../components/MarkButtons';
import { RegisterCards, type RegisterCard } from '../components/RegisterCards';
import { RegisterTrend } from '../components/RegisterTrend';
import { registerBadgeTone, statusWords } from '../staffAttendanceStatus';
import { registerCards, trendOf } from '../staffRegisterFigures';
import { absenceNote, absencesIn30Days, ADMIN_MARKS, type AdminMark } from './adminRegisterFigures';
import { useAdminStudentRegister } from './useAdminStudentRegister';
import shared from '../components/StaffRegister.module.css';
import styles from './AdminStudentAttendance.module.css';

type Plain = Record<string, unknown>;

const SECTION_LIMIT = 200;
const DAY = new Intl.DateTimeFormat('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });

function useSectionChoices() {
  const { classNames } = useClassNames();
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: SECTION_LIMIT });
  return useMemo(
    () =>
      sections.items
        .filter((s) => isActiveClass(s.class as Plain | null))
        .map((s) => {
          const cls = (s.class ?? {}) as Plain;
          const name = classNameOf(cls.classNum ?? cls.class_num, classNames);
          return [String(s.id), s.section ? `${name} — ${String(s.section)}` : name] as const;
        }),
    [sections.items, classNames],
  );
}

function Register({ sectionId, dayKey }: { sectionId: string; dayKey: string }) {
  const register = useAdminStudentRegister(sectionId, dayKey);
  const { online, students, staged } = register;
  const now = useMemo(() => new Date(), []);
  const cards = registerCards(students.length, register.dayRecords, null);
  const absences = useMemo(
    () => absencesIn30Days(register.allRecords, now),
    [register.allRecords, now],
  );
  const dayText = DAY.format(new Date(`${dayKey}T12:00:00`));
  const cardList: RegisterCard[] = [
    ['Present', cards.present, `${cards.presentPercent}% of ${students.length}`],
    ['Absent', cards.absent],
    ['Excused', cards.excused],
    ['Not marked', cards.notMarked],
    ['Late', cards.late],
  ];

  return (
    <>
      <RegisterCards cards={cardList} />
      <RegisterTrend title="Class trend — last 30 days" days={trendOf(register.allRecords, now)} />
      <section className={shared.panel} aria-labelledby="students-title">
        <div className={shared.panelHead}>
          <h2 id="students-title" className={shared.panelTitle}>
            Students — {dayText}
          </h2>
          <div className={styles.actions}>
            <KitButton
              kind="ghost"
              disabled={!online || register.saving}
              onClick={register.markRestPresent}
            >
              Mark rest present
            </KitButton>
            <KitButton
              busy={register.saving}
              disabled={!online || staged.size === 0}
              onClick={() => void register.save()}
              busyLabel="Saving…"
            >
              {staged.size > 0 ? `Save (${staged.size})` : 'Save'}
            </KitButton>
          </div>
        </div>
        {register.loading && students.length === 0 ? (
          <div className={shared.spinner} role="status" aria-label="Loading" />
        ) : students.length === 0 ? (
          <p className={shared.empty}>No students in this class</p>
        ) : (
          <ul className={shared.roster}>
            {students.map((student) => {
              const record = register.byStudent.get(student.id);
              const stagedMark = staged.get(student.id);
              const status = stagedMark ?? record?.status ?? 'NOT_MARKED';
              const busy = register.updating.has(student.id) || register.saving;
              return (
                <li key={student.id} className={shared.row}>
                  <div className={shared.who}>
                    <span className={shared.name}>
                      {displayName({ ...student, __typename: 'Student' })}
                      {stagedMark ? (
                        <span
                          className={styles.dot}
                          title="Unsaved change"
                          aria-label="Unsaved change"
                        />
                      ) : null}
                    </span>
                    <span className={shared.kind}>
                      {typeof student.studentId === 'string' ? student.studentId : ''}
                      {absenceNote(absences.get(student.id))}
                    </span>
                  </div>
                  <KitBadge tone={registerBadgeTone(status)}>
                    {statusWords(String(status))}
                  </KitBadge>
                  <MarkButtons
                    marks={ADMIN_MARKS}
                    current={String(status)}
                    disabled={!online || busy}
                    onMark={(m) => void register.mark(student.id, m as AdminMark)}
                  />
                </li>
              );
            })}
          </ul>
        )}
      </section>
    </>
  );
}

export function AdminStudentAttendance() {
  const todayKey = localDayKey();
  const [sectionId, setSectionId] = useState('');
  const [dayKey, setDayKey] = useState(todayKey);
  const choices = useSectionChoices();
  const online = useIsOnline();

  return (
    <KitPage
      title="Student attendance"
      hint="Class-by-class daily attendance with trends"
      actions={online ? null : <KitBadge tone="warn">Offline — viewing only</KitBadge>}
    >
      <div className={shared.controls}>
        <KitField label="Class">
          <KitSelect
            value={sectionId}
            placeholder="Select a class…"
            options={choices}
            onChange={(e) => setSectionId(e.target.value)}
          />
        </KitField>
        <KitField label="Date">
          <KitInput
            type="date"
            value={dayKey}
            max={todayKey}
            onChange={(e) => {
              if (e.target.value && e.target.value <= todayKey) setDayKey(e.target.value);
            }}
          />
        </KitField>
      </div>
      {!online ? (
        <p className={shared.offline} role="status">
          Marking attendance requires a connection — records shown are from the last sync.
        </p>
      ) : null}
      {sectionId ? (
        // A new class or day starts with nothing staged.
        <Register key={`${sectionId}|${dayKey}`} sectionId={sectionId} dayKey={dayKey} />
      ) : (
        <p className={shared.empty}>Select a class to view and mark attendance.</p>
      )}
    </KitPage>
  );
}
