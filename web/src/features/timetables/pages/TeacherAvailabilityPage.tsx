// "Teacher Availability": when each teacher may be given lessons, for one or several at once.
import { useMemo, useState } from 'react';
import { TeacherAvailabilityEditor, useAvailabilityBasics } from '@/ui/availability';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitPage, KitSelect, KitTabs, labelWithCount } from '@/ui/kit';
import { SchoolOverview } from '../components/SchoolOverview';
import { availabilityText, initialsOf, teacherRows, type TeacherRow } from '../teacherRows';
import styles from '../components/TeacherAvailability.module.css';

type Filter = 'all' | 'set' | 'any' | 'outside';
type Tab = 'teachers' | 'overview';

const FILTERS: ReadonlyArray<[Filter, string, (r: TeacherRow) => boolean]> = [
  ['all', 'All', () => true],
  ['set', 'Set times', (r) => r.availability.restricted],
  ['any', 'Any time', (r) => !r.availability.restricted],
  ['outside', 'Lessons outside', (r) => r.outside.length > 0],
];

const CONTRACTS = [
  ['', 'Every contract'],
  ['FULL_TIME', 'Full time'],
  ['PART_TIME', 'Part time'],
  ['CONTRACT', 'Contract'],
] as const;

export function TeacherAvailabilityPage() {
  const online = useIsOnline();
  const basics = useAvailabilityBasics();
  const teachers = useLoadFromDB({ store: 'teachers', pageSize: 1000 });
  const records = useLoadFromDB({ store: 'teacher_availability', pageSize: 2000 });
  const teachersRead = teachers.firstReadDone;
  const rows = useMemo(
    () => teacherRows(teachers.items, records.items, basics.names),
    [teachers.items, records.items, basics.names],
  );
  const [tab, setTab] = useState<Tab>('teachers');
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('all');
  const [contract, setContract] = useState('');
  const [selected, setSelected] = useState<string[]>([]);

  const visible = rows.filter(
    (r) =>
      r.name.toLowerCase().includes(search.trim().toLowerCase()) &&
      FILTERS.find(([key]) => key === filter)![2](r) &&
      (!contract || r.contract === contract),
  );
  const chosen = rows.filter((r) => selected.includes(r.teacherId));
  const allTicked = visible.length > 0 && visible.every((r) => selected.includes(r.teacherId));
  const tick = (id: string, on: boolean) =>
    setSelected((s) => (on ? [...s.filter((x) => x !== id), id] : s.filter((x) => x !== id)));

  let body;
  if (basics.loading || !teachersRead) body = <p className={styles.muted}>Loading teachers…</p>;
  else if (basics.constraints.length === 0)
    body = (
      <p className={styles.empty}>
        Availability is set against your timetable&apos;s periods, and none have been set up yet.
        Set them up under Timetables → Periods first. Until then every teacher can be given any
        period.
      </p>
    );
  else if (rows.length === 0)
    body = <p className={styles.empty}>No teachers yet. Add them under Staff Management.</p>;
  else if (tab === 'overview')
    body = (
      <SchoolOverview
        rows={rows}
        constraints={basics.constraints}
        names={basics.names}
        onPick={(id) => {
          setSelected([id]);
          setTab('teachers');
        }}
      />
    );
  else
    body = (
      <div className={styles.split}>
        <div className={styles.listPane}>
          <input
            className={styles.search}
            type="search"
            placeholder="Search teachers"
            aria-label="Search teachers"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
          <div className={styles.chips}>
            {FILTERS.map(([key, label, test]) => (
              <button
                key={key}
                type="button"
                className={filter === key ? `${styles.chip} ${styles.chipOn}` : styles.chip}
                aria-pressed={filter === key}
                onClick={() => setFilter(key)}
              >
                {labelWithCount(
                  label,
                  rows.filter(test).length,
                  teachersRead && records.firstReadDone,
                )}
              </button>
            ))}
          </div>
          <KitSelect
            aria-label="Contract"
            value={contract}
            options={CONTRACTS}
            onChange={(e) => setContract(e.target.value)}
          />
          <div className={styles.tickBar}>
            <label className={styles.tickAll}>
              <input
                type="checkbox"
                aria-label="Tick every teacher shown"
                checked={allTicked}
                onChange={(e) =>
                  setSelected((s) =>
                    e.target.checked
                      ? [...new Set([...s, ...visible.map((r) => r.teacherId)])]
                      : s.filter((id) => !visible.some((r) => r.teacherId === id)),
                  )
                }
              />
              <span>
                {selected.length > 0
                  ? `${selected.length} ticked`
                  : 'Tick to change several at once'}
              </span>
            </label>
            {selected.length > 0 ? (
              <button type="button" className={styles.linkButton} onClick={() => setSelected([])}>
                Clear
              </button>
            ) : null}
          </div>
          <ul className={styles.rows}>
            {visible.map((r) => (
              <li
                key={r.teacherId}
                className={
                  selected.includes(r.teacherId) ? `${styles.row} ${styles.rowOn}` : styles.row
                }
              >
                <input
                  type="checkbox"
                  aria-label={`Tick ${r.name}`}
                  checked={selected.includes(r.teacherId)}
                  onChange={(e) => tick(r.teacherId, e.target.checked)}
                />
                <span className={styles.initials} aria-hidden="true">
                  {initialsOf(r.name)}
                </span>
                <button
                  type="button"
                  className={styles.rowName}
                  onClick={() => setSelected([r.teacherId])}
                >
                  <strong>{r.name}</strong>
                  <span className={styles.muted}>{availabilityText(r.availability)}</span>
                </button>
                {r.outside.length > 0 ? (
                  <span title="Lessons on approved timetables outside their times">
                    <KitBadge tone="bad">{`${r.outside.length} outside`}</KitBadge>
                  </span>
                ) : r.availability.restricted ? (
                  <KitBadge tone="info">Set</KitBadge>
                ) : null}
              </li>
            ))}
          </ul>
        </div>
        <div className={styles.editorPane}>
          {chosen.length === 0 ? (
            <div className={styles.pick}>
              <h3>Pick a teacher</h3>
              <p className={styles.muted}>
                Click a name to see and change when they can be given lessons. Tick several to give
                them the same times in one save.
              </p>
            </div>
          ) : (
            <>
              <h3 className={styles.editorTitle}>
                {chosen.length === 1 ? chosen[0].name : `${chosen.length} teachers`}
              </h3>
              {chosen.length > 1 ? (
                <p className={styles.muted}>{chosen.map((r) => r.name).join(', ')}</p>
              ) : null}
              <TeacherAvailabilityEditor
                teachers={chosen}
                constraints={basics.constraints}
                names={basics.names}
                copySources={rows}
                onSaved={() => void records.reload()}
              />
            </>
          )}
        </div>
      </div>
    );

  return (
    <KitPage
      title="Teacher Availability"
      hint="When each teacher can be given lessons. Class teachers only see a teacher for periods inside their times, and a timetable with a lesson outside them can't be submitted."
    >
      {!online ? (
        <p className={styles.offline} role="note">
          You&apos;re offline. You can still see and change availability: changes are saved on this
          computer and sent when you&apos;re back online.
        </p>
      ) : null}
      <KitTabs
        tabs={[
          ['teachers', 'Teachers'],
          ['overview', 'School overview'],
        ]}
        value={tab}
        onChange={setTab}
      />
      {body}
    </KitPage>
  );
}
