// @vitest-environment page
import { ApolloClient, ApolloProvider, InMemoryCache } from '@apollo/client';
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { dayWindow, type useRegisterDay } from '../hooks/useRegisterDay';
import { RegisterGrid, statusSentence } from './RegisterGrid';

afterEach(cleanup);

const DAY = '2026-10-05';

function dayOf(records: Record<string, unknown>[]): ReturnType<typeof useRegisterDay> {
  return {
    window: dayWindow(DAY),
    records,
    firstLoading: false,
    loading: false,
    fetchStatus: 'idle',
    reload: async () => undefined,
  };
}

describe('the day register grid', () => {
  it('names each stored status in sentence case', () => {
    expect(statusSentence('PRESENT')).toBe('Present');
    expect(statusSentence('NOT_MARKED')).toBe('Not marked');
    expect(statusSentence('ON_LEAVE')).toBe('On leave');
    expect(statusSentence('')).toBe('');
  });

  it('shows the day marks as words, keeping the stored code for styling', () => {
    const h = storeHarness();
    const client = new ApolloClient({
      cache: new InMemoryCache(),
      uri: 'http://127.0.0.1:9/graphql',
    });
    render(
      h.wrap(
        <ApolloProvider client={client}>
          <RegisterGrid
            sectionId={null}
            dayKey={DAY}
            setDayKey={() => undefined}
            day={dayOf([
              {
                id: 'r1',
                student: { id: 's1', firstName: 'Ada', lastName: 'Obi' },
                status: 'PRESENT',
              },
              {
                id: 'r2',
                student: { id: 's2', firstName: 'Musa', lastName: 'Bello' },
                status: 'ABSENT',
              },
              {
                id: 'r3',
                student: { id: 's3', firstName: 'Efe', lastName: 'Eze' },
                status: 'NOT_MARKED',
              },
            ])}
            now={() => new Date(`${DAY}T10:00:00Z`)}
          />
        </ApolloProvider>,
      ),
    );
    const table = screen.getByRole('table');
    for (const [code, word] of [
      ['PRESENT', 'Present'],
      ['ABSENT', 'Absent'],
      ['NOT_MARKED', 'Not marked'],
    ]) {
      const cell = table.querySelector(`[data-status="${code}"]`);
      expect(cell?.textContent).toBe(word);
    }
    expect(table.textContent).not.toMatch(/PRESENT|ABSENT|NOT_MARKED/);
  });
});
