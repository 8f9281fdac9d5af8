// The teacher's page of one of their question sets (/teacher/questions/:id): the set as stored
// here, else fetched once from the server and kept; its body is the set's grade page.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { GET_QUESTION } from '../api/questionSetDocuments';
import { PaperReportDialog } from '@/ui/assessmentChecks';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { isNotFoundError } from '@/ui/data/isNotFoundError';
import { KitButton, MissingRecord, useNotify } from '@/ui/kit';
import { useClassNames } from '@/ui/naming/useClassNames';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '@/ui/store/notificationSlice';
import { QuestionSetGradePage } from '../components/QuestionSetGradePage';
import styles from '../components/GradeReview.module.css';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

const TROUBLE =
  'We had trouble loading the question from the server. Don’t worry—your saved question is ready.';

export function TeacherQuestionSetPage() {
  const id = useLocation().pathname.split('/').filter(Boolean).pop() ?? '';
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const notify = useNotify();
  const client = useApolloClient();
  const online = useIsOnline();
  const { classNames } = useClassNames();
  const { items, firstReadDone, reload } = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    id,
  });
  const [fetched, setFetched] = useState<QuestionSet | null>(null);
  const [fetching, setFetching] = useState(false);
  // The server's answer when it gave no set: said on the page in place of the set.
  const [unfetched, setUnfetched] = useState<'missing' | 'failed' | null>(null);
  const [checking, setChecking] = useState(false);
  const set = items[0] ?? fetched;

  useEffect(() => {
    dispatch(resetNotification());
  }, [dispatch]);

  // The alert belongs to this page: leaving it takes the alert away, so it never covers the
  // next screen.
  const shown = useAppSelector((state) => state.notification.message);
  const shownNow = useRef(shown);
  shownNow.current = shown;
  useEffect(
    () => () => {
      if (shownNow.current === TROUBLE) dispatch(resetNotification());
    },
    [dispatch],
  );

  const tried = useRef(false);
  useEffect(() => {
    if (!firstReadDone || items.length || tried.current) return;
    if (!online) {
      notify('error', 'You are offline. Showing cached data if available.');
      return;
    }
    tried.current = true;
    setFetching(true);
    client
      .query({ query: GET_QUESTION, variables: { id }, fetchPolicy: 'no-cache' })
      .then(async (answer) => {
        const got = (answer.data as { question?: QuestionSet } | null)?.question;
        if (!got) {
          setUnfetched('missing');
          return;
        }
        setFetched(got);
        // The marked scripts come with their own pull; the set is kept without them.
        const stored: Record<string, unknown> = { ...got };
        delete stored.grades;
        await keepServerCopy('questions', stored as never);
        await reload();
      })
      .catch((err) => {
        console.error('[QuestionSetPage] fetch failed:', err);
        // A set the server does not know is simply not there: no alert promising a saved copy.
        if (isNotFoundError(err)) {
          setUnfetched('missing');
          return;
        }
        setUnfetched('failed');
        dispatch(setNotification(notificationPayload('alert', TROUBLE, 'Oops!')));
      })
      .finally(() => setFetching(false));
  }, [client, dispatch, firstReadDone, id, items.length, notify, online, reload]);

  const refetch = useCallback(() => reload(), [reload]);

  if (!set && unfetched)
    return (
      <MissingRecord
        title="Question"
        text={
          unfetched === 'missing'
            ? 'This question set could not be found.'
            : 'This question set could not be loaded.'
        }
        back={
          <KitButton kind="ghost" onClick={() => navigate('/teacher/questions')}>
            Back to questions
          </KitButton>
        }
      />
    );

  return (
    <div className={styles.page}>
      {online && set?.id ? (
        <div className={styles.toolbar}>
          <KitButton kind="ghost" onClick={() => setChecking(true)}>
            Check paper
          </KitButton>
        </div>
      ) : null}
      {fetching ? <p className={styles.meta}>Loading...</p> : null}
      {set ? <QuestionSetGradePage set={set} classNames={classNames} onRefresh={refetch} /> : null}
      {checking && set ? (
        <PaperReportDialog paperId={set.id} onClose={() => setChecking(false)} />
      ) : null}
    </div>
  );
}
