// The administrator's topic library: the filtered list (only the latest request's answer is
// taken), review of teachers' topics, additions and imports. Online only.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import {
  APPROVE_CURRICULUM_TOPIC,
  BULK_IMPORT_CURRICULUM_TOPICS,
  CREATE_CURRICULUM_TOPIC,
  GET_CURRICULUM_TOPICS,
  IMPORT_NATIONAL_CURRICULUM_TOPICS,
  REJECT_CURRICULUM_TOPIC,
  UPDATE_CURRICULUM_TOPIC,
} from '../api/curriculumDocuments';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import type { BulkTopicRow } from '../curriculum/bulkTopicRows';

type Row = Record<string, unknown>;

export interface TopicFilter {
  status: string;
  subject: string;
  classGrade: string;
  search: string;
}

/** Only the keys the administrator chose are sent. */
export function topicQueryOf(filter: TopicFilter): Record<string, unknown> {
  const input: Record<string, unknown> = { limit: 100 };
  if (filter.status) input.status = filter.status;
  if (filter.subject) input.subject = filter.subject;
  if (filter.classGrade !== '') input.classGrade = Number(filter.classGrade);
  if (filter.search.trim()) input.search = filter.search.trim();
  return input;
}

function requireSchool(schoolId: string | null, refusal: string) {
  if (!schoolId) throw new Error(refusal);
}

export function useCurriculumLibrary(schoolId: string | null, filter: TopicFilter) {
  const client = useApolloClient();
  const [topics, setTopics] = useState<Row[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [reviewing, setReviewing] = useState<string | null>(null);
  const asked = useRef(0);
  const query = JSON.stringify(topicQueryOf(filter));

  const reload = useCallback(async () => {
    const n = ++asked.current;
    setLoading(true);
    try {
      const data = await queryOrThrow(client, GET_CURRICULUM_TOPICS, {
        input: JSON.parse(query) as Row,
      });
      if (n !== asked.current) return;
      setTopics(data.curriculumTopics?.items ?? []);
      setError(null);
    } catch (err) {
      if (n !== asked.current) return;
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      if (n === asked.current) setLoading(false);
    }
  }, [client, query]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const replace = (topic: Row) =>
    setTopics((list) => list.map((t) => (t.id === topic.id ? topic : t)));

  const review = useCallback(
    async (id: string, approve: boolean) => {
      if (approve && !schoolId) return;
      setReviewing(id);
      try {
        const data = approve
          ? await mutateOrThrow(client, APPROVE_CURRICULUM_TOPIC, {
              id,
              approverId: schoolId ?? '',
              approverModel: 'School',
            })
          : await mutateOrThrow(client, REJECT_CURRICULUM_TOPIC, {
              id,
            });
        replace(
          (data as Record<string, Row>)[
            approve ? 'approveCurriculumTopic' : 'rejectCurriculumTopic'
          ],
        );
        return null;
      } catch (err) {
        return err instanceof Error ? err.message : String(err);
      } finally {
        setReviewing(null);
      }
    },
    [client, schoolId],
  );

  const addTopic = useCallback(
    async (t: { subject: string; classGrade: number; title: string; objective: string }) => {
      requireSchool(schoolId, 'Cannot add a topic without a schoolId');
      const objective = t.objective.trim();
      const data = await mutateOrThrow(client, CREATE_CURRICULUM_TOPIC, {
        input: {
          school: schoolId,
          subject: t.subject,
          classGrade: t.classGrade,
          title: t.title.trim(),
          ...(objective ? { objective } : {}),
        },
      });
      await reload();
      return data.createCurriculumTopic;
    },
    [client, reload, schoolId],
  );

  /** An import of the school's: the topics it added, with the list read again. */
  const importTopics = useCallback(
    async (
      mutation: typeof BULK_IMPORT_CURRICULUM_TOPICS | typeof IMPORT_NATIONAL_CURRICULUM_TOPICS,
      input: Row,
    ): Promise<Row[]> => {
      requireSchool(schoolId, 'Cannot import without a schoolId');
      const data = await mutateOrThrow(client, mutation, {
        input: { school: schoolId, ...input },
      });
      await reload();
      return Object.values(data)[0] ?? [];
    },
    [client, reload, schoolId],
  );
  const importNational = useCallback(
    (t: { subject: string; classGrade: number; classLabel: string; subjectName: string }) =>
      importTopics(IMPORT_NATIONAL_CURRICULUM_TOPICS, t),
    [importTopics],
  );
  const bulkImport = useCallback(
    (t: { subject: string; classGrade: number; topics: BulkTopicRow[] }) =>
      importTopics(BULK_IMPORT_CURRICULUM_TOPICS, t),
    [importTopics],
  );

  const updateTopic = useCallback(
    async (input: Row) => {
      const data = await mutateOrThrow(client, UPDATE_CURRICULUM_TOPIC, {
        input,
      });
      replace(data.updateCurriculumTopic);
      return data.updateCurriculumTopic;
    },
    [client],
  );

  return {
    topics,
    loading,
    error,
    reload,
    reviewing,
    review,
    addTopic,
    importNational,
    bulkImport,
    updateTopic,
  };
}
