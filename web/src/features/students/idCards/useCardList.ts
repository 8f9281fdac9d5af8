// The card list of a card page: the server's answer when there is one, else the list saved on
// this computer. Each answer is saved, and the pictures its cards need are kept for offline use.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import {
  brandingOf,
  cardCache,
  cardPhotos,
  offlineFailureText,
  offlineProgressText,
  saveOfflinePhotos,
  type CachedList,
  type IdCard,
} from '@/ui/idCards';
import { useSchoolId } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import type { CardKindSpec } from './cardKinds';

export interface CardListState {
  /** The cards shown, or null while nothing is known. */
  cards: IdCard[] | null;
  loading: boolean;
  /** The saved list is shown: when it was saved, and why. */
  fromCache: { savedAt: string; offline: boolean } | null;
  offlineWithoutList: boolean;
  photoNote: string | null;
  reload: () => Promise<void>;
}

const messageOf = (err: unknown) => (err instanceof Error ? err.message : String(err));

export function useCardList(spec: CardKindSpec): CardListState {
  const client = useApolloClient();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const school = useAppSelector((s) => s.school.school);
  const [serverCards, setServerCards] = useState<IdCard[] | null>(null);
  const [cached, setCached] = useState<CachedList | null | undefined>(undefined);
  const [failed, setFailed] = useState(false);
  const [loading, setLoading] = useState(false);
  const [photoNote, setPhotoNote] = useState<string | null>(null);
  const saving = useRef<AbortController | null>(null);
  const schoolRef = useRef(school);
  schoolRef.current = school;

  useEffect(() => {
    if (!schoolId) return;
    let live = true;
    cardCache.readList(spec.listKind, schoolId).then((list) => live && setCached(list));
    return () => {
      live = false;
    };
  }, [schoolId, spec.listKind]);

  const keepPhotos = useCallback(
    (cards: IdCard[]) => {
      saving.current?.abort();
      const controller = new AbortController();
      saving.current = controller;
      saveOfflinePhotos({
        cache: cardCache,
        source: cardPhotos,
        cards,
        school: schoolId,
        branding: brandingOf(schoolRef.current),
        prefix: spec.prefix,
        signal: controller.signal,
        onProgress: (done, total) => {
          if (!controller.signal.aborted)
            setPhotoNote(done < total ? offlineProgressText(done, total) : null);
        },
      })
        .then((failures) => {
          if (!controller.signal.aborted) setPhotoNote(offlineFailureText(failures));
        })
        .catch((err) => console.error('[cardCache] could not save the photos:', messageOf(err)));
    },
    [schoolId, spec.prefix],
  );

  useEffect(() => () => saving.current?.abort(), []);

  const reload = useCallback(async () => {
    if (!schoolId) return;
    setLoading(true);
    try {
      const answer = await client.query<Record<string, IdCard[]>>({
        query: spec.list,
        fetchPolicy: 'network-only',
      });
      const raw = answer.data?.[spec.listField] ?? [];
      const cards = raw.map((c) =>
        spec.listKind === 'staffCards' ? ({ ...c, kind: 'staff' } as IdCard) : ({ ...c } as IdCard),
      );
      setServerCards(cards);
      setFailed(false);
      const now = new Date();
      await cardCache.saveList(spec.listKind, schoolId, cards, now);
      setCached({ cards, savedAt: now.toISOString() });
      keepPhotos(cards);
    } catch (err) {
      console.error(`[IdCards] could not load the cards:`, messageOf(err));
      setFailed(true);
    } finally {
      setLoading(false);
    }
  }, [client, keepPhotos, schoolId, spec]);

  useEffect(() => {
    if (online) void reload();
  }, [online, reload]);

  const useCached = !serverCards && !!cached && (!online || failed);
  return {
    cards: serverCards ?? (useCached ? cached!.cards : null),
    loading: (loading && !serverCards) || (cached === undefined && !serverCards),
    fromCache: useCached ? { savedAt: cached!.savedAt, offline: !online } : null,
    offlineWithoutList: !online && !serverCards && cached === null,
    photoNote,
    reload,
  };
}
