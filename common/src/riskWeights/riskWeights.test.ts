import { describe, expect, it } from 'vitest';
import { asWeights } from './riskWeights';

describe('risk weights from the server', () => {
  it.each([
    [{ engagementWeight: null }, 0],
    [{}, 0],
    [{ engagementWeight: 10 }, 10],
  ])('reads %j as engagement %d, keeping the other weights', (extra, engagement) => {
    const raw = {
      id: 'w',
      attendanceWeight: 45,
      gradeWeight: 35,
      disciplinaryWeight: 20,
      ...extra,
    };
    expect(asWeights(raw, 'sc')).toEqual({
      id: 'w',
      school: 'sc',
      attendanceWeight: 45,
      gradeWeight: 35,
      disciplinaryWeight: 20,
      engagementWeight: engagement,
      updatedAt: null,
      updatedBy: null,
    });
  });
});
