// "Staff attendance": the administrator's daily register of every staff member.
import { useState } from 'react';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { KitBadge, KitButton, KitField, KitInput, KitPage, KitSelect } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { CoverPlanDialog } from '@/ui/oversight';
import { MarkButtons } from '../components/MarkButtons';
import { RegisterCards, type RegisterCard } from '../components/RegisterCards';
import { RegisterTrend } from '../components/RegisterTrend';
import { useRecoveryAccess } from '../hooks/useRecoveryAccess';
import { useStaffRegister } from '../hooks/useStaffRegister';
import { registerBadgeTone, statusWords } from '../staffAttendanceStatus';
import {
  isTeacher,
  registerCards,
  rosterOf,
  trendOf,
  type StaffFilter,
} from '../staffRegisterFigures';
import styles from '../components/StaffRegister.module.css';

const FILTERS = [
  ['all', 'All staff'],
  ['teachers', 'Teachers'],
  ['non-teaching', 'Non-teaching'],
] as const;

const MARKS = ['PRESENT', 'ABSENT', 'EXCUSED', 'ON_LEAVE'];
/** A teacher marked away has lessons someone else must take. */
const AWAY = ['ABSENT', 'EXCUSED', 'ON_LEAVE'];

const DAY = new Intl.DateTimeFormat('en-GB', { day: '2-digit', month: 'short', year: 'numeric' });

export function StaffRegisterPage() {
  const todayKey = localDayKey();
  const [dayKey, setDayKey] = useState(todayKey);
  const [filter, setFilter] = useState<StaffFilter>('all');
  const register = useStaffRegister(dayKey);
  const canPlanCover = useRecoveryAccess(register.online);
  const [coverFor, setCoverFor] = useState<string | null>(null);
  const cards = registerCards(register.staff.length, register.dayRecords, register.lateCount);
  const roster = rosterOf(register.staff, filter);
  const dayText = DAY.format(new Date(`${dayKey}T12:00:00`));

  const cardList: RegisterCard[] = [
    ['Present', String(cards.present), `${cards.presentPercent}% of ${register.staff.length}`],
    ['Absent', String(cards.absent)],
    ['Excused', String(cards.excused)],
    ['On leave', String(cards.onLeave)],
    ['Not marked', String(cards.notMarked)],
    ['Late arrivals', String(cards.late)],
  ];

  return (
    <KitPage
      title="Staff attendance"
      hint="Daily attendance for teachers and non-teaching staff"
      actions={register.online ? null : <KitBadge tone="warn">Offline — viewing only</KitBadge>}
    >
      <div className={styles.controls}>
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
        <KitField label="Staff">
          <KitSelect
            value={filter}
            options={FILTERS}
            onChange={(e) => setFilter(e.target.value as StaffFilter)}
          />
        </KitField>
      </div>
      {!register.online ? (
        <p className={styles.offline} role="status">
          Marking attendance requires a connection — records shown are from the last sync.
        </p>
      ) : null}
      <RegisterCards cards={cardList} />
      <RegisterTrend days={trendOf(register.allRecords, new Date())} />
      <section className={styles.panel} aria-labelledby="roster-title">
        <div className={styles.panelHead}>
          <h2 id="roster-title" className={styles.panelTitle}>
            Roster — {dayText}
          </h2>
          <span className={styles.count}>
            {register.dayRecords.length} of {register.staff.length} marked
          </span>
        </div>
        {register.loading && register.staff.length === 0 ? (
          <div className={styles.spinner} role="status" aria-label="Loading" />
        ) : roster.length === 0 ? (
          <p className={styles.empty}>No staff found</p>
        ) : (
          <ul className={styles.roster}>
            {roster.map((person) => {
              const record = register.byStaff.get(person.id);
              const status = record?.status ?? 'NOT_MARKED';
              const busy = register.saving.has(person.id);
              return (
                <li key={person.id} className={styles.row}>
                  <div className={styles.who}>
                    <span className={styles.name}>{staffDisplayName(person)}</span>
                    <span className={styles.kind}>
                      {isTeacher(person) ? 'Teacher' : 'Non-Teaching'}
                      {record?.late ? ' · Late' : ''}
                      {record?.earlyDeparture ? (
                        <span className={styles.early}>Early departure</span>
                      ) : null}
                    </span>
                  </div>
                  <KitBadge tone={registerBadgeTone(status)}>
                    {statusWords(String(status))}
                  </KitBadge>
                  <div className={styles.rowActions}>
                    <MarkButtons
                      marks={MARKS}
                      current={String(status)}
                      disabled={!register.online || busy}
                      onMark={(m) => void register.mark(person, m)}
                    />
                    {canPlanCover && isTeacher(person) && AWAY.includes(String(status)) ? (
                      <KitButton
                        kind="ghost"
                        title="Cover every lesson this teacher has on this day"
                        onClick={() => setCoverFor(person.id)}
                      >
                        Plan cover
                      </KitButton>
                    ) : null}
                  </div>
                </li>
              );
            })}
          </ul>
        )}
      </section>
      {coverFor ? (
        <CoverPlanDialog
          source={{ teacherId: coverFor, date: dayKey }}
          onClose={() => setCoverFor(null)}
        />
      ) : null}
    </KitPage>
  );
}
