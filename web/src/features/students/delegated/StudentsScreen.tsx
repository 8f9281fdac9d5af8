// The delegated students and admissions screen: staff given MANAGE_STUDENTS correct students,
// staff given MANAGE_ADMISSIONS add them and make entrance-exam access codes. Everything here
// is read from and written to the server; the local database is not touched.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { CLASS_SECTION_OPTIONS } from '@/sync/operations/delegatedStudentDocuments';
import { STUDENT_ROWS, UPDATE_STUDENT_RECORD } from '../api/delegatedStudentDocuments';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  KitTable,
  KitTabs,
  KitToolbar,
  useSchoolId,
  type KitColumn,
} from '@/ui/kit';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { useDebouncedValue } from '../hooks/useDebouncedValue';
import { AccessCodesTab } from './AccessCodesTab';
import { EditStudentModal, NewStudentModal, type StudentRow } from './StudentModals';
import { sectionOptions } from './studentsScreenModel';
import styles from './StudentsScreen.module.css';

type Tab = 'enrolled' | 'candidates' | 'codes';

export interface StudentsScreenProps {
  role?: 'teacher' | 'staff';
  mode?: 'students' | 'admissions';
}

const LIMIT = 100;

function useClassOptions(school: string | null) {
  const client = useApolloClient();
  const [options, setOptions] = useState<[string, string][]>([]);
  useEffect(() => {
    if (!school) return;
    client
      .query({
        query: CLASS_SECTION_OPTIONS,
        variables: { input: { school, limit: 300 } },
        fetchPolicy: 'network-only',
      })
      .then(
        (a) => setOptions(sectionOptions(a.data?.classSections?.items ?? [])),
        (err: unknown) => console.error('[StudentsScreen] could not load the classes:', err),
      );
  }, [client, school]);
  return options;
}

const fullName = (s: StudentRow) => `${s.firstName ?? ''} ${s.lastName ?? ''}`.trim();

export function StudentsScreen({ role = 'teacher', mode = 'students' }: StudentsScreenProps) {
  const client = useApolloClient();
  const run = useToastedMutation();
  const school = useSchoolId(role === 'teacher' ? 'teacher' : 'non-teaching-staff');
  const classes = useClassOptions(school);
  const [tab, setTab] = useState<Tab>('enrolled');
  const [search, setSearch] = useState('');
  const typed = useDebouncedValue(search, 300);
  const [classId, setClassId] = useState('');
  const [rows, setRows] = useState<{ items: StudentRow[]; total: number } | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [loading, setLoading] = useState(false);
  const [editing, setEditing] = useState<StudentRow | null>(null);
  const [adding, setAdding] = useState(false);
  const candidates = tab === 'candidates';
  const editable = mode === 'students';

  const load = useCallback(async () => {
    if (!school || tab === 'codes') return;
    setLoading(true);
    const input: Record<string, unknown> = {
      school,
      isExternalCandidate: candidates,
      limit: LIMIT,
    };
    if (typed.trim()) input.search = typed.trim();
    if (classId && !candidates) input.class = classId;
    try {
      const answer = await client.query<{ students: { items: StudentRow[]; total: number } }>({
        query: STUDENT_ROWS,
        variables: { input },
        fetchPolicy: 'network-only',
      });
      setRows(answer.data?.students ?? { items: [], total: 0 });
      setError(null);
    } catch (err) {
      setError(err);
    } finally {
      setLoading(false);
    }
  }, [candidates, classId, client, school, typed, tab]);

  useEffect(() => {
    void load();
  }, [load]);

  const setActive = async (row: StudentRow, isActive: boolean) => {
    const done = await run(
      UPDATE_STUDENT_RECORD,
      { input: { id: row.id, isActive } },
      isActive ? 'Student reactivated' : 'Student deactivated',
    );
    if (done) await load();
  };

  const columns: KitColumn<StudentRow>[] = [
    {
      head: 'Student',
      cell: (s) => (
        <span className={styles.person}>
          <span className={styles.name}>{fullName(s)}</span>
          <span className={styles.sub}>{s.studentId}</span>
        </span>
      ),
    },
    {
      head: 'Class',
      cell: (s) =>
        s.isExternalCandidate
          ? 'Candidate'
          : s.class
            ? `${s.class.class?.name ?? ''} ${s.class.section ?? ''}`.trim()
            : '',
    },
    { head: 'Contact', cell: (s) => [s.email, s.phone].filter(Boolean).join(' · ') },
    {
      head: 'Status',
      cell: (s) => (
        <KitBadge tone={s.isActive === false ? 'muted' : 'ok'}>
          {s.isActive === false ? 'Inactive' : 'Active'}
        </KitBadge>
      ),
    },
    ...(editable
      ? [
          {
            head: <span className={styles.srOnly}>Actions</span>,
            cell: (s: StudentRow) => (
              <span className={styles.actions}>
                <KitButton kind="ghost" onClick={() => setEditing(s)}>
                  Edit
                </KitButton>
                <KitButton kind="ghost" onClick={() => void setActive(s, s.isActive === false)}>
                  {s.isActive === false ? 'Reactivate' : 'Deactivate'}
                </KitButton>
              </span>
            ),
          },
        ]
      : []),
  ];

  const list = (
    <>
      <KitToolbar>
        <KitField label="Search">
          <KitInput
            type="search"
            placeholder="Name or student ID"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </KitField>
        {!candidates ? (
          <KitField label="Class">
            <KitSelect
              value={classId}
              onChange={(e) => setClassId(e.target.value)}
              options={[['', 'All classes'], ...classes]}
            />
          </KitField>
        ) : null}
      </KitToolbar>
      <KitTable
        columns={columns}
        rows={rows?.items ?? []}
        state={{ loading: loading || (!rows && !error), error }}
        empty={candidates ? 'No entrance candidates.' : 'No students found.'}
      />
      {rows && rows.total > rows.items.length ? (
        <p className={styles.more}>
          Showing the first {rows.items.length} of {rows.total}. Search to narrow the list.
        </p>
      ) : null}
    </>
  );

  return (
    <KitPage
      title={mode === 'students' ? 'Students' : 'Admissions'}
      hint={
        mode === 'students'
          ? "Correct a student's details, move them to another class, or deactivate them. Needs an internet connection."
          : 'Add new students, see the entrance-exam candidates and make their access codes. Needs an internet connection.'
      }
      actions={
        mode === 'admissions' ? (
          <KitButton onClick={() => setAdding(true)}>New student</KitButton>
        ) : undefined
      }
    >
      {mode === 'admissions' ? (
        <KitTabs
          tabs={[
            ['enrolled', 'Enrolled students'],
            ['candidates', 'Entrance candidates'],
            ['codes', 'Access codes'],
          ]}
          value={tab}
          onChange={(t) => setTab(t as Tab)}
        />
      ) : null}
      {tab === 'codes' ? <AccessCodesTab school={school} /> : list}
      {editing ? (
        <EditStudentModal
          student={editing}
          classes={classes}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void load();
          }}
        />
      ) : null}
      {adding ? (
        <NewStudentModal
          school={school}
          classes={classes}
          onClose={() => setAdding(false)}
          onSaved={() => {
            setAdding(false);
            void load();
          }}
        />
      ) : null}
    </KitPage>
  );
}
