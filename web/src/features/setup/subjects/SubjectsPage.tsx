import { counted } from '@tvh/common/naming/counted';
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { CREATE_SUBJECT } from '../api/subjectDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitButton } from '@/ui/kit/KitButton';
import { KitPage } from '@/ui/kit/KitPage';
import { useSchoolId } from '@/ui/kit/useSchoolId';
import { figureOnceRead } from '@/ui/kit/figureOnceRead';
import { NewSubjectDialog, type NewSubject } from './NewSubjectDialog';
import {
  assignmentCount,
  isDirty,
  localRecordId,
  subjectCategoryOf,
  subjectTypeOf,
  typeAndCategory,
  type SubjectRow,
} from './subjectModel';
import { SearchBar } from '@/ui/components/SearchBar';
import styles from './SubjectsPage.module.css';

export function SubjectsPage() {
  const client = useApolloClient();
  const navigate = useNavigate();
  const schoolId = useSchoolId('admin');
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const { items, loading, error, reload, firstReadDone } = useLoadFromDB<SubjectRow>({
    store: 'subjects_with_assignments',
    pageSize: 300,
    orderBy: 'name ASC',
  });
  const { save, isOnline } = useOfflineSave({ store: 'subjects', reload });

  const shown = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return needle
      ? items.filter((s) =>
          String(s.name ?? '')
            .toLowerCase()
            .includes(needle),
        )
      : items;
  }, [items, search]);

  const create = async ({ name, category, type }: NewSubject) => {
    const clean = name.trim();
    const input = {
      name: clean,
      category: subjectCategoryOf(category),
      type: subjectTypeOf(type),
      school: schoolId,
    };
    const result = await save({
      mutate: () => mutateOrThrow(client, CREATE_SUBJECT, { input }).then((data) => ({ data })),
      pickRecord: (data) => {
        const answer = data.createSubject as Record<string, unknown> | null;
        return answer ? { ...answer, school: schoolId } : null;
      },
      localRecord: { id: localRecordId('sub'), ...input },
      successMessage: `${clean} added`,
    });
    if (result) setCreating(false);
  };

  return (
    <KitPage
      title="Subjects"
      hint="Manage subjects and their teacher/class assignments"
      actions={
        <>
          {!isOnline ? <KitBadge tone="warn">Offline</KitBadge> : null}
          <KitButton onClick={() => setCreating(true)}>New subject</KitButton>
        </>
      }
    >
      <SearchBar
        label="Search subjects"
        placeholder="Search subjects…"
        value={search}
        onChange={setSearch}
        count={figureOnceRead(firstReadDone, counted(shown.length, 'subject'))}
      />

      {error ? (
        <p className={styles.empty}>{error}</p>
      ) : loading && items.length === 0 ? (
        <p className={styles.empty}>Loading subjects…</p>
      ) : shown.length === 0 ? (
        <p className={styles.empty}>
          {search.trim() ? 'No subjects match your search.' : 'No subjects yet.'}
        </p>
      ) : (
        <ul className={styles.grid}>
          {shown.map((subject) => {
            const count = assignmentCount(subject);
            return (
              <li key={subject.id}>
                <button
                  type="button"
                  className={styles.card}
                  onClick={() => navigate(`/admin/subjects/${subject.id}`)}
                >
                  <span className={styles.name}>
                    {subject.name}
                    {isDirty(subject) ? (
                      <span
                        className={styles.pending}
                        title="Pending sync"
                        aria-label="Pending sync"
                      />
                    ) : null}
                  </span>
                  <span className={styles.meta}>{typeAndCategory(subject)}</span>
                  <span className={styles.assignments}>
                    {count > 0 ? counted(count, 'assignment') : 'No assignments'}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}

      {creating ? <NewSubjectDialog onClose={() => setCreating(false)} onCreate={create} /> : null}
    </KitPage>
  );
}
