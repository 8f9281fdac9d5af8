// @vitest-environment page
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { blobBytes } from '@test/support/blobBytes';
import type { DetailTable } from '../engine/types';
import { DetailDialog } from './DetailDialog';

afterEach(cleanup);

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}

function open(table: DetailTable, baseName = 'analytics-all-sessions') {
  const enqueue = vi.fn();
  const onClose = vi.fn();
  render(
    <MemoryRouter>
      <DetailDialog table={table} baseName={baseName} onClose={onClose} enqueue={enqueue} />
      <Where />
    </MemoryRouter>,
  );
  return { enqueue, onClose, dialog: screen.getByRole('dialog', { name: table.title }) };
}

const debtors: DetailTable = {
  title: 'Students owing fees',
  columns: [
    { key: 'name', label: 'Student' },
    { key: 'owed', label: 'Owed', align: 'right' },
  ],
  rows: [
    { name: 'Ada Obi', owed: '₦1,200', to: '/admin/students/a1/fees' },
    { name: 'Bo Ike', owed: '₦15,000' },
    { name: 'Chi Eze', owed: '₦900' },
  ],
};

const bodyRows = (dialog: HTMLElement) =>
  within(dialog)
    .getAllByRole('row')
    .slice(1)
    .map((r) => [...r.querySelectorAll('td')].map((td) => td.textContent));

describe('the detail dialog', () => {
  it('sorts a money column by amount, both ways, and a third click restores the order', () => {
    const { dialog } = open(debtors);
    const owed = within(dialog).getByRole('button', { name: 'Owed' });
    const order = () => bodyRows(dialog).map((r) => r[1]);
    expect(order()).toEqual(['₦1,200', '₦15,000', '₦900']);
    fireEvent.click(owed);
    expect(order()).toEqual(['₦15,000', '₦1,200', '₦900']);
    expect(
      within(dialog).getByRole('columnheader', { name: /Owed/ }).getAttribute('aria-sort'),
    ).toBe('descending');
    fireEvent.click(owed);
    expect(order()).toEqual(['₦900', '₦1,200', '₦15,000']);
    fireEvent.click(owed);
    expect(order()).toEqual(['₦1,200', '₦15,000', '₦900']);
  });

  it('searches every column as text, counts what is shown, and says when nothing is left', () => {
    const rows = Array.from({ length: 23 }, (_, i) => ({
      name: `Student ${i + 1}`,
      rate: i === 3 ? '45.5%' : `${60 + i}%`,
      owed: i === 7 ? '₦1,450' : '₦0',
    }));
    rows[14].name = 'Ngozi 145';
    rows[20].name = 'Fatima 45';
    const { dialog } = open({
      title: 'Attendance by student',
      columns: [
        { key: 'name', label: 'Student' },
        { key: 'rate', label: 'Rate', align: 'right' },
        { key: 'owed', label: 'Owed', align: 'right' },
      ],
      rows,
    });
    expect(within(dialog).getByText('23 rows')).toBeTruthy();
    const search = within(dialog).getByRole('searchbox', { name: 'Search' });
    expect(document.activeElement).toBe(search);
    fireEvent.change(search, { target: { value: '  45 ' } });
    expect(bodyRows(dialog).map((r) => r[0])).toEqual([
      'Student 4',
      'Student 8',
      'Ngozi 145',
      'Fatima 45',
    ]);
    expect(within(dialog).getByText('4 of 23 rows')).toBeTruthy();
    fireEvent.change(search, { target: { value: 'nobody' } });
    expect(within(dialog).getByText('Nothing to show.')).toBeTruthy();
    expect(
      (within(dialog).getByRole('button', { name: 'CSV' }) as HTMLButtonElement).disabled,
    ).toBe(true);
  });

  it('downloads exactly the rows shown, in their order, named after the page and the table', async () => {
    const { dialog, enqueue } = open(
      {
        title: 'Attendance by class',
        columns: [
          { key: 'name', label: 'Class' },
          { key: 'rate', label: 'Rate', align: 'right' },
        ],
        rows: [
          { name: 'JSS 1 A', rate: '90%' },
          { name: 'JSS 2 B', rate: '75.5%' },
          { name: 'SS 1 C', rate: '—' },
        ],
      },
      'analytics-2025-2026-first-term',
    );
    fireEvent.change(within(dialog).getByRole('searchbox'), { target: { value: 'jss' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Rate' }));
    const csv = within(dialog).getByRole('button', { name: 'CSV' });
    expect(csv.getAttribute('title')).toBe('Download these rows as a spreadsheet file');
    fireEvent.click(csv);
    expect(enqueue).toHaveBeenCalledTimes(1);
    const request = enqueue.mock.calls[0][0] as { fileName: string; blob: Blob };
    expect(request.fileName).toBe('analytics-2025-2026-first-term-attendance-by-class.csv');
    const text = new TextDecoder('utf-8', { ignoreBOM: true }).decode(
      await blobBytes(request.blob),
    );
    expect(text).toBe('\uFEFFClass,Rate\r\nJSS 1 A,90%\r\nJSS 2 B,75.5%');
  });

  it('a row with a route opens it; a cell without a value shows a dash; Escape closes', () => {
    const { dialog, onClose } = open({
      ...debtors,
      rows: [...debtors.rows, { name: 'Dan Oko', owed: undefined }],
    });
    expect(bodyRows(dialog)[3]).toEqual(['Dan Oko', '—']);
    const linked = within(dialog).getAllByRole('row')[1];
    expect(linked.getAttribute('title')).toBe('Open');
    expect(within(dialog).getAllByRole('row')[2].getAttribute('title')).toBeNull();
    fireEvent.click(linked);
    expect(screen.getByTestId('where').textContent).toBe('/admin/students/a1/fees');
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalled();
  });
});
