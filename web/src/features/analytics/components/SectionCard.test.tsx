// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AnalyticsSection } from '../engine/types';
import { SectionCard, type SectionState } from './SectionCard';

afterEach(cleanup);

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

function card(state: SectionState, title = 'Fees and finance') {
  const onOpenDetail = vi.fn();
  render(
    <MemoryRouter>
      <SectionCard state={state} title={title} onOpenDetail={onOpenDetail} />
      <Where />
    </MemoryRouter>,
  );
  return { onOpenDetail, region: screen.getByRole('region', { name: title }) };
}

const owing = { title: 'Students owing fees', columns: [], rows: [] };
const finance: AnalyticsSection = {
  key: 'finance',
  title: 'Fees and finance',
  note: 'This term only.',
  route: '/admin/finance',
  routeLabel: 'Open finance',
  tiles: [
    { label: 'Outstanding', value: '₦0', detail: 'owing' },
    { label: 'Collected', value: '0', to: '/admin/finance/payments', tone: 'red' },
    { label: 'Rate', value: '—' },
  ],
  bests: [
    {
      label: 'Owes the most',
      name: 'Ada Obi',
      value: '₦15,000',
      tone: 'worst',
      to: '/admin/students/s1/fees',
    },
  ],
  charts: [
    {
      type: 'doughnut',
      title: 'Payments by status',
      labels: ['Paid'],
      series: [{ label: 'Count', data: [0] }],
    },
  ],
  details: { owing },
};

describe('a section card', () => {
  it('all-zero tiles say nothing was recorded, yet the best entries and charts still show', () => {
    const { region } = card({ key: 'finance', data: finance, loading: false });
    expect(region.id).toBe('analytics-finance');
    expect(within(region).getByText('This term only.')).toBeTruthy();
    expect(within(region).getByText('Nothing recorded here for this filter yet.')).toBeTruthy();
    expect(within(region).getByText('Ada Obi')).toBeTruthy();
    expect(within(region).getByRole('figure', { name: 'Payments by status' })).toBeTruthy();
  });

  it('a tile opens its table ("Show the records"), else its route ("Open"); the link button its route', () => {
    const { region, onOpenDetail } = card({ key: 'finance', data: finance, loading: false });
    const outstanding = within(region).getByRole('button', { name: /Outstanding/ });
    expect(outstanding.getAttribute('title')).toBe('Show the records');
    fireEvent.click(outstanding);
    expect(onOpenDetail).toHaveBeenCalledWith(owing);
    const collected = within(region).getByRole('button', { name: /Collected/ });
    expect(collected.getAttribute('title')).toBe('Open');
    fireEvent.click(collected);
    expect(screen.getByTestId('where').textContent).toBe('/admin/finance/payments');
    // A tile with neither is not a button.
    expect(within(region).queryByRole('button', { name: /Rate/ })).toBeNull();
    fireEvent.click(within(region).getByRole('button', { name: /Owes the most/ }));
    expect(screen.getByTestId('where').textContent).toBe('/admin/students/s1/fees');
    fireEvent.click(within(region).getByRole('button', { name: 'Open finance' }));
    expect(screen.getByTestId('where').textContent).toBe('/admin/finance');
  });

  it('a figure that is not zero is something recorded', () => {
    const { region } = card({
      key: 'finance',
      data: { ...finance, tiles: [{ label: 'Outstanding', value: '₦1,250' }] },
      loading: false,
    });
    expect(within(region).queryByText('Nothing recorded here for this filter yet.')).toBeNull();
  });

  it.each([
    [{ loading: true }, 'Loading…'],
    [
      { loading: false, error: 'no such table: invoices' },
      "Couldn't load this section: no such table: invoices",
    ],
    [
      { loading: false, offline: true },
      'Needs a connection. These numbers are kept on the server only.',
    ],
  ])('without figures shows its state: %j', (state, text) => {
    const { region } = card({ key: 'gate', ...state }, 'Gate scans and absence texts');
    expect(within(region).getByRole('heading').textContent).toBe('Gate scans and absence texts');
    expect(within(region).getByText(text)).toBeTruthy();
  });

  it('shows what the server wrote as text, never as markup', () => {
    const { region } = card(
      {
        key: 'gate',
        loading: false,
        data: {
          key: 'gate',
          title: '<img src=x onerror=alert(1)>',
          tiles: [{ label: '<b>Scans</b>', value: '12' }],
          bests: [],
          charts: [],
          details: {},
        },
      },
      '<img src=x onerror=alert(1)>',
    );
    expect(region.querySelector('img, b')).toBeNull();
    expect(within(region).getByText('<b>Scans</b>')).toBeTruthy();
  });
});
