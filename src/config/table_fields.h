/*
 * Holds the column lists from which the row classes, models and catalogue are expanded. Each list
 * takes a macro F and applies it to every column; MUZZLE_TABLES does the same with a macro T for
 * every table. The files carry no column names or type tags, so order and kind here alone decide
 * how bytes are read. A new table needs both a column list and an entry in MUZZLE_TABLES, whose
 * name must match the suffix of the list.
 */
#pragma once
// The one declaration of every table's columns, in file order. The row classes, the table
// compiler and the tests are all generated from these lists, so a column is named once.
// Each entry is F(name, FieldKind); the first column of every table is its key `ID`.

#define MUZZLE_FIELDS_BossBehavior_Item(F) F(ID, Int) F(Describe, String) F(BossBehavior, String)

// Column names become accessor names exactly as spelled, so a changed name also breaks code that
// calls the accessor.
#define MUZZLE_FIELDS_ChallengeReward_Item(F) \
  F(ID, Int) F(Describe, String) F(ItemID, Int) F(Num, Int) F(ItemName, String) F(TaskType, Int) F(TaskNum, Int)

// A row takes 18 bytes plus its text: 2 for the row length, 12 for three Ints and 2 for each
// string's length.
#define MUZZLE_FIELDS_Enemy_Item(F) F(ID, Int) F(Describe, String) F(hp, Int) F(model, String) F(ai, Int)

// `reward` is Decimal here, so its accessor returns text, whereas the `reward` of Level_Item2 and
// Level_Item3 is an Int.
#define MUZZLE_FIELDS_Level_Item(F)                                                                                   \
  F(ID, Int)                                                                                                          \
  F(Describe, String) F(team, Int) F(type, Int) F(reward, Decimal) F(rewarddiamond, Int) F(Hp, Int)                   \
      F(EnemyDistance, Float) F(EnemyNum, Int) F(LevelComplete, Int) F(BehaviorType, String) F(Bomb, Int) F(Big, Int) \
          F(BulletDistance, Float) F(EnemyIndexRange, String) F(ScenenIndexRange, String)

// Shares many columns with Level_Item3, but the order differs from the fourth column on, so
// neither list can read the other's file.
#define MUZZLE_FIELDS_Level_Item2(F)                                                                    \
  F(ID, Int)                                                                                            \
  F(Describe, String) F(team, Int) F(maxNum, Int) F(targetNum, Int) F(speed, String) F(interal, String) \
      F(tweenPoint, String) F(bulletNum, Int) F(type, Int) F(reward, Int) F(model, Int) F(point, Int)   \
          F(tweenModel, String) F(sceneIndex, Int)

#define MUZZLE_FIELDS_Level_Item3(F)                                                                             \
  F(ID, Int)                                                                                                     \
  F(Describe, String) F(team, Int) F(bulletNum, Int) F(limitType, String) F(limitTime, Float) F(runSpeed, Float) \
      F(perfectNum, Int) F(type, Int) F(reward, Int) F(model, Int) F(levelPool, Int) F(point, Int) F(sceneIndex, Int)

// Int and Float both take four bytes. Confusing them spoils one value without shifting the rest,
// while confusing either with String moves every later column.
#define MUZZLE_FIELDS_Shop_Config(F)                                                                       \
  F(ID, Int)                                                                                               \
  F(describe, String) F(nameIndex, Int) F(descIndex, Int) F(type, Int) F(getWay, Int) F(showPosition, Int) \
      F(cost, Float) F(pointID, Int) F(rewardID, String) F(sortIndex, Int) F(icon, String) F(isSuper, Int)

// The three Decimal columns are stored as strings and keep their digits as text. `cost` is Decimal
// here, but Float in Shop_Config and Int in Weaponry_Config.
#define MUZZLE_FIELDS_Shop_Gun(F)                                                                 \
  F(ID, Int)                                                                                      \
  F(describe, String) F(nameIndex, String) F(secGold, Decimal) F(costType, Int) F(cost, Decimal)  \
      F(diamondcost, Decimal) F(costScale, Float) F(clip, Int) F(atk, Float) F(atkInteral, Float) \
          F(recoilForce, Float) F(stability, Float) F(bulletSpeed, Float) F(weapType, Int) F(reloadTime, Float)

// A `price` of 1.0 is stored as 3F800000, which would read as 1065353216 if the column were
// declared Int.
#define MUZZLE_FIELDS_Shop_Point(F)                                                                           \
  F(ID, Int)                                                                                                  \
  F(describe, String) F(androidIDs, String) F(iosIDs, String) F(price, Float) F(priceIndex, Int) F(type, Int) \
      F(priceAll, Float)

#define MUZZLE_FIELDS_Sign_Item(F) F(ID, Int) F(Describe, String) F(icon, String) F(type, Int) F(reward, Int)

#define MUZZLE_FIELDS_Task_Item(F) F(ID, Int) F(describe, String) F(type, Int) F(limit, Int) F(rewards, String)

// With a three-byte Describe a row takes 19 bytes: 2 for the row length, 4 for ID, 5 for the text
// and its length, and 8 for the last two Ints. Rows start after the four-byte count, so the first
// is at byte 4 and the second at byte 23.
#define MUZZLE_FIELDS_Turntable_Item(F) F(ID, Int) F(Describe, String) F(type, Int) F(reward, Int)

#define MUZZLE_FIELDS_Weaponry_Config(F)                                                                  \
  F(ID, Int)                                                                                              \
  F(describe, String) F(name, String) F(weapID, Int) F(atk, Int) F(speed, Int) F(cost, Int) F(level, Int) \
      F(energy, Float) F(addBullet, Int)

#define MUZZLE_FIELDS_Weaponry_Item(F) \
  F(ID, Int) F(describe, String) F(name, String) F(color, Int) F(icon, String) F(model, String)

// Accessors are case-sensitive: this table has `Price`, Shop_Point has `price`.
#define MUZZLE_FIELDS_Weaponry_Shop(F) \
  F(ID, Int) F(describe, String) F(name, String) F(icon, String) F(Price, Int) F(ItemID, Int) F(ItemNum, Int)

// Every table, by name.
#define MUZZLE_TABLES(T)                                                                                       \
  T(BossBehavior_Item)                                                                                         \
  T(ChallengeReward_Item) T(Enemy_Item) T(Level_Item) T(Level_Item2) T(Level_Item3) T(Shop_Config) T(Shop_Gun) \
      T(Shop_Point) T(Sign_Item) T(Task_Item) T(Turntable_Item) T(Weaponry_Config) T(Weaponry_Item) T(Weaponry_Shop)
