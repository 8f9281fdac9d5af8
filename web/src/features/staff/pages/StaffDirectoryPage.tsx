// The administrator's staff directories: teachers, and non-teaching staff. A searchable,
// filterable list of the local records, as cards or as a sortable table.
import { counted } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useFirstDownload } from '@/ui/data/useFirstDownload';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { figureOnceRead, KitButton, KitTable, useSchoolId, type KitColumn } from '@/ui/kit';
import { Header, ListSearch, type ListView } from '@/ui/listPage';
import { classLabel } from '@tvh/common/naming/classLabel';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { useClassNames } from '@/ui/naming/useClassNames';
import type { Timers } from '@/sync/timers';
import { DirectoryFilterForm } from '../components/DirectoryFilterForm';
import { StaffCard, type StaffRow } from '../components/StaffCard';
import cardStyles from '../components/StaffCard.module.css';
import {
  INITIAL_FILTER,
  sortRows,
  storeFilterOf,
  withinRanges,
  type DirectoryFilter,
  type SortKey,
} from '../directoryFilter';
import { enumWords } from '../enumOptions';
import { useSettledText } from '../hooks/useSettledText';
import styles from './StaffDirectoryPage.module.css';

const SEARCH_FIELDS = ['first_name', 'last_name', 'email'];
const PLUS = 'M11 5h2v6h6v2h-6v6h-2v-6H5v-2h6z';

interface Kind {
  store: string;
  base: string;
  placeholder: string;
  count: (n: number) => string;
  filterText: string;
  choices: readonly ('employmentType' | 'status' | 'sex')[];
  ranges: boolean;
  buttonText: string;
  empty: string;
  teacher: boolean;
}

const TEACHERS: Kind = {
  store: 'teachers',
  base: '/admin/staff/teachers',
  placeholder: 'Search teachers…',
  count: (n) => counted(n, 'Teacher'),
  filterText: 'Filter teachers',
  choices: ['employmentType', 'status', 'sex'],
  ranges: true,
  buttonText: 'Add Teacher',
  empty: 'No teacher records found',
  teacher: true,
};

const STAFF: Kind = {
  store: 'non_teaching_staff',
  base: '/admin/staff/non-teaching-staff',
  placeholder: 'Search non-teaching staff…',
  count: (n) => `${n} Staff`,
  filterText: 'Filter staff',
  choices: ['status', 'sex'],
  ranges: false,
  buttonText: 'Add Staff',
  empty: 'No staff records found',
  teacher: false,
};

interface SectionRow {
  id: string;
  section?: string | null;
  class?: { classNum?: number | null; name?: string | null } | null;
}

function StaffDirectory({ kind, timers }: { kind: Kind; timers?: Timers }) {
  const navigate = useNavigate();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin');
  const { classNames } = useClassNames();
  const [view, setView] = useState<ListView>('grid');
  const [typed, setTyped] = useState('');
  const search = useSettledText(typed, 300, timers);
  const [applied, setApplied] = useState<DirectoryFilter>(INITIAL_FILTER);
  const [filterOpen, setFilterOpen] = useState(false);
  const [sort, setSort] = useState<{ key: SortKey; ascending: boolean } | null>(null);

  const list = useLoadFromDB<StaffRow>({
    store: kind.store,
    pageSize: 500,
    enabled: !!schoolId,
    search,
    searchFields: SEARCH_FIELDS,
    filters: storeFilterOf(applied, kind.choices),
  });
  // Before the first download an empty list says nothing about the school's staff.
  const downloading = useFirstDownload(kind.store);
  const sections = useLoadFromDB<SectionRow & Record<string, unknown>>({
    store: 'class_sections_with_details',
    pageSize: 500,
    enabled: kind.teacher,
  });

  const sectionOf = useMemo(() => {
    const byId = new Map(sections.items.map((s) => [String(s.id), s]));
    return (row: StaffRow) => byId.get(String(row.classSectionId ?? ''));
  }, [sections.items]);

  const className = (row: StaffRow) => {
    const s = sectionOf(row);
    return s ? classNameOf(s.class?.classNum, classNames) || String(s.class?.name ?? '') : '';
  };

  const rows = useMemo(() => {
    const shown = kind.ranges ? withinRanges(list.items, applied) : list.items;
    if (!sort) return shown;
    const keyOf: Record<SortKey, (r: StaffRow) => string | number | null | undefined> = {
      name: (r) => staffDisplayName(r),
      class: (r) => className(r),
      department: (r) => (r.department as string | null | undefined) ?? '',
      sex: (r) => (r.sex as string | null | undefined) ?? '',
      attendanceRate: (r) => r.attendanceRate as number | null | undefined,
    };
    return sortRows(shown, keyOf[sort.key], sort.key === 'attendanceRate', sort.ascending);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the class name follows the sections
  }, [list.items, applied, sort, kind.ranges, sectionOf, classNames]);

  const sortBy = (key: SortKey) =>
    setSort((s) =>
      s && s.key === key ? { key, ascending: !s.ascending } : { key, ascending: true },
    );
  const head = (key: SortKey, label: string) => (
    <button type="button" className={styles.sort} onClick={() => sortBy(key)}>
      {label}
      {sort?.key === key ? <span aria-hidden="true">{sort.ascending ? ' ▲' : ' ▼'}</span> : null}
    </button>
  );
  const open = (row: StaffRow) => navigate(`${kind.base}/${String(row.id)}`);
  const view_ = (row: StaffRow) => (
    <KitButton kind="ghost" onClick={() => open(row)}>
      ✏ View
    </KitButton>
  );

  const columns: KitColumn<StaffRow>[] = kind.teacher
    ? [
        { head: head('name', 'teacher'), cell: (r) => staffDisplayName(r) },
        {
          head: head('class', 'Class'),
          cell: (r) => {
            const s = sectionOf(r);
            return s ? classLabel(className(r), s.section, { spelled: true }) || '—' : '—';
          },
        },
        { head: head('department', 'Department'), cell: (r) => enumWords(r.department) || '—' },
        { head: head('sex', 'Sex'), cell: (r) => enumWords(r.sex) || '—' },
        {
          head: head('attendanceRate', 'Attendance Rate'),
          cell: (r) => (Number(r.attendanceRate) ? `${Number(r.attendanceRate)}%` : 'No record'),
        },
        { head: 'Actions', cell: view_ },
      ]
    : [
        { head: head('name', 'name'), cell: (r) => staffDisplayName(r) },
        { head: head('department', 'Department'), cell: (r) => enumWords(r.department) || '—' },
        { head: head('sex', 'Sex'), cell: (r) => enumWords(r.sex) || '—' },
        { head: 'Actions', cell: view_ },
      ];

  // The header lays these out beside its buttons.
  const toolbar = (
    <>
      <ListSearch
        value={typed}
        onChange={setTyped}
        placeholder={kind.placeholder}
        label={kind.placeholder.replace('…', '')}
      />
      {downloading && rows.length === 0 ? null : (
        <span className={styles.count}>
          {figureOnceRead(list.firstReadDone, kind.count(rows.length))}
        </span>
      )}
      <KitButton kind="ghost" onClick={() => setFilterOpen(true)}>
        {kind.filterText}
      </KitButton>
    </>
  );

  return (
    <section className={styles.page}>
      <Header
        title=""
        isOnline={isOnline}
        view={view}
        setView={setView}
        toolbar={toolbar}
        onClick={() => navigate(`${kind.base}/new`)}
        buttonText={kind.buttonText}
        buttonTitle={kind.buttonText}
        path={PLUS}
        disabled={false}
      />
      {list.error ? <p className={styles.error}>{list.error}</p> : null}
      {view === 'grid' ? (
        rows.length ? (
          <div className={cardStyles.grid}>
            {rows.map((row) => (
              <StaffCard
                key={String(row.id)}
                person={row}
                teacher={kind.teacher}
                onView={() => open(row)}
              />
            ))}
          </div>
        ) : (
          <p className={styles.empty}>{list.loading ? 'Loading…' : (downloading ?? kind.empty)}</p>
        )
      ) : (
        <KitTable
          columns={columns}
          rows={rows}
          state={{ loading: list.loading }}
          empty={downloading ?? kind.empty}
        />
      )}
      {filterOpen ? (
        <DirectoryFilterForm
          applied={applied}
          choices={kind.choices}
          ranges={kind.ranges}
          onClose={() => setFilterOpen(false)}
          onApply={(next) => {
            setApplied(next);
            setFilterOpen(false);
          }}
        />
      ) : null}
    </section>
  );
}

export function Teachers({ timers }: { timers?: Timers }) {
  return <StaffDirectory kind={TEACHERS} timers={timers} />;
}

export function NonTeachingStaffDirectory({ timers }: { timers?: Timers }) {
  return <StaffDirectory kind={STAFF} timers={timers} />;
}
