// The school's card settings as the designer and the settings page edit them: the school's saved default (from the server, else as saved on
// this computer, else the standard card) and the working copy being tried out.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { ID_CARD_SETTINGS, UPDATE_ID_CARD_SETTINGS } from '../../sync/operations/idCardDocuments';
import { mutateOrThrow } from '../data/serverCall';
import { cardCache } from './cardServices';
import {
  DEFAULT_CARD_SETTINGS,
  cardSettingsForSaving,
  normaliseCardSettings,
  type IdCardSettings,
} from './cardSettings';

export interface CardSettingsState {
  ready: boolean;
  saved: IdCardSettings;
  draft: IdCardSettings;
  setSaved: (s: IdCardSettings) => void;
  setDraft: (s: IdCardSettings) => void;
  /** Saves the working copy as the school's default; throws the server's error. */
  saveDraft: () => Promise<IdCardSettings>;
  /** Shown above the form: where the settings came from when not from the server. */
  notes: string[];
  error: string | null;
}

export function useCardSettings(schoolId: string | null, online: boolean): CardSettingsState {
  const client = useApolloClient();
  const [state, setState] = useState<
    Omit<CardSettingsState, 'setSaved' | 'setDraft' | 'saveDraft'>
  >({
    ready: false,
    saved: DEFAULT_CARD_SETTINGS,
    draft: DEFAULT_CARD_SETTINGS,
    notes: [],
    error: null,
  });

  useEffect(() => {
    let live = true;
    (async () => {
      const key = schoolId ?? 'school';
      const cached = await cardCache.readSettings(key);
      let settings: IdCardSettings | null = null;
      const notes: string[] = [];
      let error: string | null = null;
      if (online) {
        try {
          const answer = await client.query({
            query: ID_CARD_SETTINGS,
            fetchPolicy: 'network-only',
          });
          if (answer.data?.idCardSettings) {
            settings = normaliseCardSettings(answer.data.idCardSettings);
            await cardCache.saveSettings(key, settings);
          }
        } catch (err) {
          if (!cached) {
            notes.push(
              "The school's saved card settings could not be loaded, so the standard card is shown.",
            );
            error = err instanceof Error ? err.message : String(err);
          }
        }
      } else {
        notes.push(
          `You are offline. ${
            cached
              ? 'The card settings are the ones saved on this computer.'
              : 'No card settings are saved on this computer, so the standard card is shown.'
          } A picture that was never saved here is left off the card.`,
        );
      }
      settings ??= cached ?? DEFAULT_CARD_SETTINGS;
      if (live) setState({ ready: true, saved: settings, draft: settings, notes, error });
    })();
    return () => {
      live = false;
    };
  }, [client, online, schoolId]);

  const setSaved = (saved: IdCardSettings) => setState((s) => ({ ...s, saved, draft: saved }));
  return {
    ...state,
    setSaved,
    async saveDraft() {
      // The client keeps GraphQL errors in the answer: a refusal must throw, not save the draft
      // here as the school's default.
      const data = await mutateOrThrow(client, UPDATE_ID_CARD_SETTINGS, {
        input: cardSettingsForSaving(state.draft),
      });
      const saved = normaliseCardSettings(data.updateIdCardSettings ?? state.draft);
      await cardCache.saveSettings(schoolId ?? 'school', saved);
      setSaved(saved);
      return saved;
    },
    setDraft: (draft) => setState((s) => ({ ...s, draft })),
  };
}
