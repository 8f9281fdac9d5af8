// The new-set page of the question editor, signed in as a teacher or the administrator, opened
// over a draft of the given sections (reached from the list, so "×" has a page to go back to).
import { ApolloProvider } from '@apollo/client';
import { render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { QuestionSetEditorPage } from '../../src/features/questions/pages/QuestionSetEditorPage';
import { draftKey } from '../../src/features/questions/editor/questionDraft';
import type { GraphQLClientHandle } from '../../src/sync/graphqlClient';
import type { Section } from '@tvh/common/questionSets/questionSetTypes';
import { setSchool } from '../../src/ui/store';
import { setTeacher } from '../../src/ui/store/personSlices';
import { hookWorld, type HookWorld } from './hookHarness';

export interface NewSetEditorOptions {
  role: 'teacher' | 'admin';
  /** The teacher's id, or the school's for the administrator. */
  personId: string;
  schoolId: string;
  sections: Section[];
  teacherSubjects?: Array<{ subject: { id: string; name: string }; classes: number[] }>;
}

export function renderNewSetEditor(handle: GraphQLClientHandle, o: NewSetEditorOptions): HookWorld {
  localStorage.setItem(draftKey(o.role, o.personId), JSON.stringify({ sections: o.sections }));
  const world = hookWorld({
    online: true,
    client: handle.client as never,
    auth: { id: o.personId, type: o.role },
  });
  if (o.role === 'teacher')
    world.store.dispatch(
      setTeacher({ id: o.personId, schoolId: o.schoolId, subjects: o.teacherSubjects ?? [] }),
    );
  else world.store.dispatch(setSchool({ id: o.schoolId }));
  const base = `/${o.role}/questions`;
  render(
    <ApolloProvider client={handle.client}>
      {world.wrapAll(
        <MemoryRouter initialEntries={[base, `${base}/new`]} initialIndex={1}>
          <Routes>
            <Route path={base} element={<p>list</p>} />
            <Route path={`${base}/new`} element={<QuestionSetEditorPage />} />
          </Routes>
        </MemoryRouter>,
      )}
    </ApolloProvider>,
  );
  return world;
}
