// The class pages' side panel: the school's next events and the class's birthdays.
import type { BirthdayEntry, BirthdayGroups } from '@/ui/classArea';
import { displayName } from '@tvh/common/naming/personName';
import styles from './SideComponent.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

type Row = Record<string, unknown>;

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

function eventDate(value: unknown): string {
  return formatDate(value);
}

function eventTime(value: unknown): string {
  if (typeof value !== 'string' || !value) return '';
  if (/am|pm/i.test(value)) return value;
  const t = Date.parse(value.includes('T') || value.includes('-') ? value : `1970-01-01T${value}`);
  if (!Number.isFinite(t)) return value;
  return new Date(t).toLocaleTimeString('en-GB', { hour: '2-digit', minute: '2-digit' });
}

function facilityOf(event: Row): string {
  const f = event.facility ?? event.location;
  if (f && typeof f === 'object') return String((f as Row).name ?? '');
  return typeof f === 'string' ? f : '';
}

function BirthdayGroup({
  title,
  empty,
  entries,
  today = false,
}: {
  title: string;
  empty: string;
  entries: readonly BirthdayEntry<Row>[];
  today?: boolean;
}) {
  return (
    <div className={styles.group}>
      <h3 className={styles.groupTitle}>{title}</h3>
      {entries.length === 0 ? (
        <p className={styles.muted}>{empty}</p>
      ) : (
        <ul className={styles.list}>
          {entries.map((e) => {
            const name = displayName(e.student);
            return (
              <li key={String(e.student.id)} className={styles.person}>
                <span className={styles.initial} aria-hidden>
                  {name.charAt(0)}
                </span>
                <span className={styles.personName}>{name}</span>
                <span className={styles.date}>{`${e.day} ${MONTHS[e.month - 1]}`}</span>
                {today ? <span className={styles.today}>🎂 Today</span> : null}
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}

export function SideComponent({
  events,
  birthdays,
  loading,
}: {
  events: readonly Row[];
  birthdays: BirthdayGroups<Row>;
  loading: boolean;
}) {
  const total = birthdays.today.length + birthdays.upcoming.length + birthdays.recent.length;
  return (
    <aside className={styles.side}>
      <section className={styles.panel}>
        <h2 className={styles.title}>
          School Events <span className={styles.count}>{events.length}</span>
        </h2>
        {loading ? (
          <Placeholders />
        ) : events.length === 0 ? (
          <p className={styles.muted}>No upcoming events</p>
        ) : (
          <ul className={styles.list}>
            {events.map((ev) => (
              <li key={String(ev.id)} className={styles.event}>
                <strong>{String(ev.title || 'Untitled')}</strong>
                <span className={styles.meta}>
                  {[eventDate(ev.startDate), eventTime(ev.startTime), facilityOf(ev)]
                    .filter(Boolean)
                    .join(' · ')}
                </span>
              </li>
            ))}
          </ul>
        )}
      </section>
      <section className={styles.panel}>
        <h2 className={styles.title}>
          Student Birthdays <span className={styles.count}>{total}</span>
        </h2>
        {loading ? (
          <Placeholders />
        ) : (
          <>
            <BirthdayGroup
              title="Today"
              empty="No birthdays today"
              entries={birthdays.today}
              today
            />
            <BirthdayGroup
              title="Upcoming"
              empty="No upcoming birthdays"
              entries={birthdays.upcoming}
            />
            <BirthdayGroup title="Recent" empty="No recent birthdays" entries={birthdays.recent} />
          </>
        )}
      </section>
    </aside>
  );
}

function Placeholders() {
  return (
    <div className={styles.placeholders} aria-hidden>
      <span className={styles.placeholder} />
      <span className={styles.placeholder} />
      <span className={styles.placeholder} />
    </div>
  );
}
