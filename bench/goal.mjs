// One line per goal in every benchmark's output, so a run reads the same wherever it was taken:
//   "<goal> (<where>): <ratio> (bound <b>) within|OVER; <both sides>"

/**
 * @param {string} goal what is measured, e.g. "encrypted writes"
 * @param {string} where "Node", "in window", "native"
 * @param {number} ratio the measured ratio
 * @param {number} bound the largest ratio the goal allows
 * @param {string} sides both figures the ratio is made of
 */
export function goalLine(goal, where, ratio, bound, sides) {
  const verdict = ratio <= bound ? 'within' : 'OVER';
  return `${goal} (${where}): ${ratio.toFixed(2)} (bound ${bound}) ${verdict}; ${sides}`;
}
