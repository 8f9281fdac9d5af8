// The learning content list of one filter, 20 at a time, read from the server only: the
// latest request's answer is the one taken, and "Load more" appends the next page.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { LEARNING_SUBJECTS, MY_LEARNING_CONTENT } from '../api/learningContentDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import type { LearningContent, LearningSubject } from '../learning/contentModel';

export type ContentFilter = 'ALL' | 'PENDING_REVIEW' | 'MINE';

export function useLearningContent(filter: ContentFilter) {
  const client = useApolloClient();
  const [items, setItems] = useState<LearningContent[]>([]);
  const [cursor, setCursor] = useState<string | null>(null);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const asked = useRef(0);

  const load = useCallback(
    async (from: string | null) => {
      const n = ++asked.current;
      setLoading(true);
      try {
        const data = await queryOrThrow(client, MY_LEARNING_CONTENT, {
          filter,
          limit: 20,
          ...(from ? { cursor: from } : {}),
        });
        if (n !== asked.current) return;
        const page = data.myLearningContent;
        setItems((shown) => (from ? [...shown, ...page.items] : page.items));
        setCursor(page.nextCursor);
        setHasMore(page.hasMore);
        setError(null);
      } catch (err) {
        if (n === asked.current) setError(err instanceof Error ? err.message : String(err));
      } finally {
        if (n === asked.current) setLoading(false);
      }
    },
    [client, filter],
  );

  useEffect(() => {
    setItems([]);
    void load(null);
  }, [load]);

  const reload = useCallback(() => load(null), [load]);
  const loadMore = useCallback(() => load(cursor), [load, cursor]);
  return { items, hasMore, loading, error, reload, loadMore };
}

export function useLearningSubjects(): LearningSubject[] {
  const client = useApolloClient();
  const [subjects, setSubjects] = useState<LearningSubject[]>([]);
  useEffect(() => {
    let live = true;
    queryOrThrow(client, LEARNING_SUBJECTS)
      .then((data) => {
        if (live) setSubjects(data.learningSubjects ?? []);
      })
      // Without the list the form still offers the content's own subject key.
      .catch(() => {});
    return () => {
      live = false;
    };
  }, [client]);
  return subjects;
}
