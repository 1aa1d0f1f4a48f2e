"""Monster races of Cryptward: level rarity speed hitdice ac | symbol colour | name | blows |
flags | spells | description."""

TOWN = r"""
0 1 110 2d4 1 | t y | Tipsy lamplighter | HIT:HURT:1d2 | MALE RAND_25 vis=4 slp=10 exp=0 DROP_40 | - | He weaves from post to post with a guttering taper, singing the wrong words to a harvest song.
0 1 110 1d4 1 | t u | Ragged urchin | TOUCH:EAT_GOLD | MALE RAND_25 TAKE_ITEM vis=6 slp=5 exp=0 | - | A barefoot child with quick fingers and quicker feet, who has learnt that strangers carry purses.
0 1 110 3d5 4 | t w | Bored gate sentry | HIT:HURT:1d4 | MALE OPEN_DOOR vis=10 slp=40 exp=0 DROP_40 | - | He leans on a notched spear and watches the road for anything more interesting than you.
0 2 110 2d6 2 | t o | Cabbage hawker | INSULT HIT:HURT:1d3 | FEMALE SPEAKING vis=8 slp=10 exp=0 DROP_40 | - | She pushes a barrow of wilted greens and shouts the price at anyone within a stone's throw.
0 1 110 2d3 1 | t D | Hooded beggar | BEG TOUCH:EAT_FOOD | MALE RAND_25 vis=4 slp=20 exp=0 | - | A heap of grey rags with an outstretched palm, who smells your bread before he sees your face.
0 3 110 4d6 6 | t r | Tavern brawler | PUNCH:HURT:1d5 PUNCH:HURT:1d5 | MALE BASH_DOOR vis=8 slp=30 exp=1 DROP_60 | - | His knuckles are scabbed and his nose has been broken more often than his word.
0 2 110 3d4 2 | t v | Hedge fortune-teller | TOUCH:EAT_GOLD REQUEST | FEMALE SPEAKING vis=8 slp=10 exp=1 | 1_IN_9 BLINK | She reads your future in a cracked saucer, and the future always costs a copper more.
0 2 110 1d5 2 | C U | Stray mongrel | BITE:HURT:1d3 | ANIMAL RAND_25 FRIEND vis=10 slp=5 exp=0 | - | A ribby dog of no particular breed that trots after anyone who smells of sausage.
0 2 110 1d3 1 | r s | Gutter rat | BITE:HURT:1d2 | ANIMAL RAND_50 MULTIPLY vis=6 slp=5 exp=0 | - | A fat grey rat that lives well off the town's midden heaps and breeds faster than it can be poisoned.
0 3 120 1d4 3 | f D | Alley tomcat | CLAW:HURT:1d2 | ANIMAL RAND_25 vis=12 slp=5 exp=0 | - | A one-eyed tom with torn ears who rules three rooftops and concedes nothing.
"""

SHALLOW = r"""
1 1 110 3d5 6 | k u | Mudfoot kobold | HIT:HURT:1d7 | EVIL OPEN_DOOR DROP_40 vis=20 slp=30 | - | A squat, bristle-scaled kobold with clay caked to its shins, clutching a sharpened stick.
1 1 110 2d5 4 | w w | Pallid grub | CRAWL:POISON:1d2 | ANIMAL STUPID RAND_50 MULTIPLY vis=5 slp=10 | - | A blind white grub as long as a finger, which eats anything soft and splits in two when it is full.
1 1 110 3d4 6 | i w | Lumpen blob | TOUCH:HURT:1d3 | STUPID RAND_50 EMPTY_MIND vis=6 slp=10 | - | A pale heap of quivering tissue with no face, no purpose and no talent for either.
1 1 110 1d4 14 | m g | Greenrot patch | SPORE:POISON:1d3 | NEVER_MOVE STUPID EMPTY_MIND IM_POIS vis=2 slp=0 | - | A slick green growth on the wall that sighs out a cloud of spores when brushed.
1 1 110 1d3 2 | , U | Puffcap cluster | SPORE:CONFUSE:1d3 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=0 | - | A clump of swollen tan mushrooms that burst into dizzying dust at the lightest touch.
1 1 120 2d4 8 | c u | Needleleg crawler | BITE:HURT:1d2 STING:HURT:1d2 | ANIMAL RAND_50 vis=7 slp=20 | - | A copper-brown centipede with a hundred legs like sewing needles.
1 1 110 3d4 10 | a s | Slate ant | BITE:HURT:1d4 | ANIMAL vis=8 slp=30 | - | A grey ant the size of a mouse, with mandibles that click like dice in a cup.
1 1 110 3d3 8 | R g | Fen newt | BITE:HURT:1d3 | ANIMAL RAND_25 vis=6 slp=40 | - | A sleek green newt with a yellow belly, slow to anger and slower to let go.
1 1 110 3d6 6 | p W | Novice lay brother | HIT:HURT:1d5 | MALE OPEN_DOOR DROP_40 vis=20 slp=10 | 1_IN_12 CURE SCARE | A young cleric in a borrowed robe, still learning which prayers work and which merely comfort.
1 1 110 3d5 5 | p r | Hedge conjurer | HIT:HURT:1d4 | MALE OPEN_DOOR DROP_40 vis=20 slp=10 | 1_IN_12 BLINK BOLT_FIRE | An apprentice of the ember schools with singed eyebrows and a smoking sleeve.
2 1 110 4d5 10 | p u | Green militiaman | HIT:HURT:1d8 | MALE OPEN_DOOR DROP_40 vis=20 slp=30 | - | A farm lad given a short sword and a leather cap, and told he is now a soldier.
2 1 110 3d5 8 | p b | Pickpocket | TOUCH:EAT_GOLD | MALE OPEN_DOOR TAKE_ITEM vis=20 slp=10 | - | A nimble youth in a dark jerkin, who brushes against you and is gone.
2 1 120 2d5 3 | y y | Tunnel yapper | BITE:HURT:1d3 | ANIMAL FRIENDS RAND_25 vis=15 slp=10 | - | A fox-sized creature with huge ears and a bark that carries down every corridor.
2 2 110 2d5 12 | e o | Staring orb | GAZE:PARALYZE | NEVER_MOVE HURT_LITE vis=2 slp=10 | - | A floating amber eye that fixes on you and will not look away, nor let you.
2 1 120 2d4 5 | S D | Cellar spinner | BITE:POISON:1d3 | ANIMAL FRIENDS vis=8 slp=40 | - | A black spider the size of a thumbnail, hatched by the hundred behind old barrels.
2 1 110 3d6 8 | J u | Brown adder | BITE:POISON:1d4 | ANIMAL RAND_25 vis=4 slp=50 | - | A dusty brown snake that lies in a coil and strikes when it is stepped over.
2 2 120 3d4 8 | B s | Cave swift | BITE:HURT:1d3 | ANIMAL FLYING RAND_50 vis=20 slp=20 | - | A dark little bird that nests under the lip of underground ledges and dives at lamps.
2 1 110 4d5 14 | j w | Milk jelly | TOUCH:POISON:1d3 | NEVER_MOVE STUPID EMPTY_MIND IM_POIS HURT_LITE vis=2 slp=99 | - | A pale, cloudy mound that has settled on the floor and digests whatever rests against it.
3 1 110 5d6 10 | k g | Reedscale kobold | HIT:HURT:1d8 | EVIL OPEN_DOOR FRIENDS DROP_40 vis=20 slp=30 | - | A swamp kobold with green scales, who hunts in packs and shares the spoils poorly.
3 1 110 4d5 10 | i G | Bile-slug | CRAWL:ACID:1d3 | STUPID RAND_50 IM_ACID vis=6 slp=10 | - | A green slug that leaves a hissing trail and dissolves more than it eats.
3 1 110 5d5 11 | q u | Tunnel hog | BUTT:HURT:1d5 | ANIMAL BASH_DOOR vis=10 slp=30 | - | A short-legged pig with forward tusks that roots through loose earth for grubs.
3 1 120 3d4 12 | b D | Squeaker bat | BITE:HURT:1d3 | ANIMAL FLYING RAND_50 FRIENDS vis=12 slp=20 | - | A bat no larger than a sparrow whose cries seem to come from every direction at once.
3 2 110 6d5 10 | h U | Hill dwarf prospector | HIT:HURT:1d8 | MALE OPEN_DOOR DROP_60 vis=20 slp=30 | - | A stocky dwarf with a pick over his shoulder and a poor opinion of your claim.
3 1 110 7d5 8 | $ o | Scuttling copper hoard | BITE:HURT:1d4 TOUCH:POISON:1d3 | COLD_BLOOD ONLY_GOLD DROP_60 NO_CONF NO_SLEEP vis=3 slp=10 | - | A heap of copper coins that has learnt to crawl, and to bite the hands that reach for it.
4 1 110 5d6 16 | s w | Rattling bones | HIT:HURT:1d6 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND NO_FEAR NO_SLEEP IM_POIS vis=20 slp=40 | - | A loose-jointed skeleton that clatters forward with no weapon but its own brittle fists.
4 1 110 6d6 12 | p U | Hired sell-sword | HIT:HURT:1d9 HIT:HURT:1d5 | MALE OPEN_DOOR DROP_40 vis=20 slp=30 | - | A hard-faced fighter who will follow anyone with silver, and leave them for more.
4 1 110 4d5 12 | l w | Dustmite | BITE:HURT:1d1 | ANIMAL RAND_50 MULTIPLY FRIENDS vis=6 slp=10 | - | A speck of a creature that hides in dust, bites, and multiplies while you scratch.
4 2 110 7d5 14 | n g | Marsh naga | CRUSH:HURT:1d7 | FEMALE EVIL vis=15 slp=120 DROP_40 | - | A heavy green serpent with the face and scolding voice of an old woman.
5 1 110 8d5 16 | o U | Pit orc | HIT:HURT:1d8 | ORC EVIL MALE OPEN_DOOR FRIENDS DROP_40 vis=20 slp=30 | - | A heavy-browed orc with a bronze ring through its lip, bred in the dark and fond of it.
5 1 110 5d5 10 | a r | Firejaw ant | BITE:FIRE:1d5 | ANIMAL IM_FIRE vis=10 slp=30 | - | A red ant whose bite burns like a coal, and who seems to enjoy it.
5 1 110 5d8 12 | z u | Shambling husk | HIT:HURT:1d6 BITE:HURT:1d4 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND STUPID NO_FEAR NO_SLEEP IM_POIS vis=10 slp=60 | - | The leathery remains of a miner, driven by nothing in particular to walk the tunnels still.
5 1 110 3d5 2 | I v | Gnat swarm | BITE:HURT:1d2 | ANIMAL RAND_50 FRIENDS FLYING vis=8 slp=10 | - | A humming violet cloud of gnats that gets into your eyes and your nose and your patience.
5 1 110 5d5 14 | f u | Sand lynx | CLAW:HURT:1d4 CLAW:HURT:1d4 | ANIMAL vis=30 slp=10 | - | A tawny lynx with tufted ears that pads along the tunnels where traders once walked.
5 2 110 3d6 8 | , v | Violet brainshroom | SPORE:LOSE_INT:1d4 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=0 | - | A purple mushroom whose spores make your thoughts slow and sticky.
5 2 110 6d6 12 | p o | Wandering herbalist | HIT:HURT:1d5 | FEMALE OPEN_DOOR DROP_40 vis=20 slp=10 | 1_IN_10 CURE BLINK SLOW | A woman in an ochre cloak with pockets full of roots, who knows which ones make you sleep.
6 1 110 7d6 14 | k r | Ember-tail kobold | HIT:HURT:1d9 | EVIL OPEN_DOOR DROP_40 vis=20 slp=20 | 1_IN_12 BOLT_FIRE | A kobold shaman with a burning brand tied to its tail and a mad, proud grin.
6 1 110 6d6 10 | C u | Scrubland jackal | BITE:HURT:1d3 | ANIMAL FRIENDS vis=12 slp=10 | - | A lean yellow dog that hunts in packs of four or five, yipping to one another as they close.
6 1 110 4d8 18 | w u | Loam burrower | CRAWL:HURT:1d4 | ANIMAL STUPID KILL_WALL MULTIPLY vis=4 slp=20 | - | A brown worm as thick as a wrist that eats its way through soft earth and leaves tunnels behind.
6 1 110 5d6 12 | c g | Venomspine crawler | STING:POISON:1d4 BITE:HURT:1d3 | ANIMAL vis=7 slp=30 | - | A green centipede whose back is lined with brittle, weeping spines.
6 1 110 8d6 18 | g u | Clay manikin | HIT:HURT:1d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS HURT_ROCK vis=12 slp=10 | - | A crude doll of baked clay, built by some apprentice to guard a door and never told to stop.
6 1 120 5d5 10 | R u | Crag lizard | BITE:HURT:1d5 | ANIMAL vis=10 slp=20 | - | A quick, knobbled lizard that clings to walls and drops onto passers-by.
6 1 110 6d6 10 | p g | Temple acolyte | HIT:HURT:1d6 | MALE OPEN_DOOR DROP_40 vis=20 slp=20 | 1_IN_8 CURE SCARE WOUND | A young priest of the green shrines with a brass censer that he swings like a flail.
7 1 110 7d6 12 | y u | Burrow barker | BITE:HURT:1d5 | ANIMAL FRIENDS vis=15 slp=10 | - | A stocky yelper with a badger's stripes and a voice that wakes sleepers three halls away.
7 1 110 7d7 15 | S u | Funnel-web lurker | BITE:POISON:1d6 | ANIMAL vis=8 slp=50 | - | A hairy brown spider that waits at the back of a silken tube for something to stumble in.
7 2 110 6d6 14 | m r | Rustbloom | SPORE:FIRE:1d6 SPORE:FIRE:1d6 | NEVER_MOVE STUPID EMPTY_MIND IM_FIRE vis=2 slp=0 | - | A flaking red mould that grows on old iron and smoulders where it touches flesh.
7 1 110 8d6 14 | o D | Gloom orc | HIT:HURT:1d9 | ORC EVIL MALE OPEN_DOOR FRIENDS HURT_LITE DROP_40 vis=20 slp=30 | - | A black-skinned orc that cannot abide a lamp and hates whoever carries one.
7 2 110 6d6 10 | p s | Cutpurse | HIT:HURT:1d5 TOUCH:EAT_GOLD | MALE OPEN_DOOR TAKE_ITEM DROP_60 vis=20 slp=10 | 1_IN_12 BLINK | A grey-cloaked thief who steals your coin and vanishes with a wink.
8 2 110 9d8 20 | o u | Bandit orc | HIT:HURT:1d10 HIT:HURT:1d6 | ORC EVIL MALE OPEN_DOOR FRIENDS DROP_60 vis=20 slp=30 | - | A scarred orc raider in a patchwork of stolen leathers.
8 1 110 8d6 12 | j y | Yellow quiver | TOUCH:POISON:1d5 | NEVER_MOVE STUPID EMPTY_MIND IM_POIS HURT_LITE vis=2 slp=99 | 1_IN_15 DRAIN_MANA | A trembling yellow mass that drinks the magic from the air around it.
8 2 120 5d6 12 | B w | Bone-white gull | BITE:HURT:1d4 BITE:HURT:1d4 | ANIMAL FLYING vis=20 slp=20 | - | A pallid sea bird that lost its way underground long ago and forgot the sea.
8 1 120 4d6 20 | F r | Spark fly | BITE:FIRE:1d4 | ANIMAL FLYING RAND_50 IM_FIRE vis=12 slp=20 | 1_IN_10 BRTH_FIRE | A finger-long dragonfly with glowing wings that spits a puff of flame.
8 2 110 8d7 15 | i s | Slate-grey ooze | TOUCH:ACID:1d5 | STUPID EMPTY_MIND IM_ACID RAND_25 vis=6 slp=30 | - | A grey slime that slides along the floor and etches footprints into stone.
8 2 110 8d8 20 | ! b | Bottlemaw mimic | BITE:POISON:2d3 | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_6 BLIND CONF SCARE | What looks like a stoppered potion flask opens a lid of teeth when you lean down to take it.
8 1 110 9d8 16 | p R | Ember-school adept | HIT:HURT:1d6 | MALE OPEN_DOOR DROP_60 vis=20 slp=20 | 1_IN_6 BLINK BOLT_FIRE SCARE | A student of the fire schools who has passed his first examinations and wants to prove it.
8 2 110 11d8 30 | $ W | Rattling silver hoard | BITE:HURT:1d6 TOUCH:POISON:2d3 | COLD_BLOOD ONLY_GOLD DROP_60 DROP_ONE NO_CONF NO_SLEEP vis=3 slp=10 | - | A shifting pile of silver coins that clink together as it heaves itself toward you.
9 1 110 9d8 16 | J g | Grass viper | BITE:POISON:1d8 | ANIMAL RAND_25 vis=6 slp=40 | - | A slender green snake whose venom makes the wound swell and throb for days.
9 2 110 8d8 18 | h y | Woodland brownie | HIT:HURT:1d6 TOUCH:EAT_FOOD | MALE OPEN_DOOR DROP_40 vis=20 slp=20 | 1_IN_8 BLINK SLOW CONF | A small russet humanoid of the deep forests who delights in tangling travellers' bootlaces.
9 1 110 7d8 18 | r u | Burrow rat | BITE:HURT:1d6 | ANIMAL FRIENDS vis=10 slp=20 | - | A rat the size of a terrier that hunts in chittering families.
9 2 110 9d9 26 | K u | Tunnel borer | BITE:HURT:2d4 | ANIMAL KILL_WALL vis=10 slp=40 | - | A beetle with a drill of a head that chews stone as easily as bread.
9 1 110 9d8 20 | Z b | Sparkjaw hound | BITE:ELEC:1d6 | ANIMAL FRIENDS IM_ELEC vis=30 slp=10 | 1_IN_10 BRTH_ELEC | A wiry blue hound whose fur crackles when it runs and whose breath is a crackle of lightning.
9 1 110 10d9 18 | Y w | Snowcap yeti | CLAW:HURT:1d6 CLAW:HURT:1d6 | ANIMAL IM_COLD vis=20 slp=30 | - | A shaggy white ape-thing from the cold upper caverns, hungrier than it is clever.
10 1 110 10d8 20 | k U | Kobold war-leader | HIT:HURT:1d10 HIT:HURT:1d10 | EVIL MALE OPEN_DOOR ESCORT DROP_60 vis=20 slp=20 | - | A scarred old kobold in a helm too big for it, who leads through volume rather than wisdom.
10 1 110 10d9 24 | a u | Umber harvester ant | BITE:HURT:1d8 | ANIMAL FRIENDS vis=10 slp=20 | - | A brown ant as large as a cat, always carrying something back to a nest you hope never to find.
10 2 110 9d9 20 | H u | Goatwing chimerling | BUTT:HURT:1d8 BITE:HURT:1d6 | ANIMAL FLYING vis=20 slp=30 | - | A confusion of goat, bat and hound that some foolish breeder let loose.
10 2 110 12d8 20 | G w | Weeping shade | TOUCH:TERRIFY WAIL:TERRIFY | UNDEAD EVIL INVISIBLE PASS_WALL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS RAND_25 vis=20 slp=10 | 1_IN_15 SCARE BLIND | The restless remnant of a miner who died alone, still crying for a rescue that never came.
10 1 110 14d8 24 | p u | Veteran pikeman | HIT:HURT:2d6 HIT:HURT:1d8 | MALE OPEN_DOOR DROP_60 vis=20 slp=30 | - | A grizzled soldier who has survived three wars by keeping his pike between himself and trouble.
"""

MIDDLE = r"""
10 3 110 15d10 30 | o r | Skarrow Bonegrin, the Tusk Chief | HIT:HURT:2d8 HIT:HURT:2d8 | UNIQUE ORC EVIL MALE FORCE_MAXHP OPEN_DOOR BASH_DOOR ESCORTS DROP_GOOD DROP_ONE SPEAKING vis=20 slp=20 | - | A huge orc with tusks filed to points and a necklace of knuckle bones, who leads his warband by terror and example.
11 1 110 10d10 28 | q s | Slatehorn ram | BUTT:HURT:2d5 KICK:HURT:1d4 | ANIMAL BASH_DOOR vis=15 slp=30 | - | A grey mountain ram with horns like folded slate that charges anything it does not like the look of.
11 1 110 10d8 22 | z g | Bloated drowner | HIT:HURT:1d8 BITE:POISON:1d6 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND STUPID NO_FEAR NO_SLEEP IM_POIS vis=10 slp=60 | - | A swollen green corpse that rose from some flooded pit and drips as it walks.
11 2 110 8d8 10 | e r | Smouldering eye | GAZE:FIRE:1d8 | NEVER_MOVE IM_FIRE HURT_COLD vis=2 slp=10 | 1_IN_6 BOLT_FIRE | A red, lidless eye hanging in the air with heat shimmering around it.
11 1 110 12d9 28 | o s | Ironhide orc | HIT:HURT:1d10 HIT:HURT:1d10 | ORC EVIL MALE OPEN_DOOR FRIENDS DROP_40 vis=20 slp=30 | - | A grey orc that rubs ash into its skin until it is as hard as boot leather.
12 1 110 12d10 24 | u r | Spiteling imp | BITE:FIRE:1d6 | DEMON EVIL IM_FIRE FLYING INVISIBLE RAND_25 vis=20 slp=20 | 1_IN_10 BLINK BOLT_FIRE | A red imp the size of a cat, all elbows and grin, that vanishes when it is struck.
12 1 110 9d9 30 | s u | Barrow guardian | HIT:HURT:1d10 HIT:HURT:1d10 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND NO_FEAR NO_SLEEP IM_POIS IM_COLD vis=20 slp=40 | - | The yellowed skeleton of a chieftain's guard, still wearing rusted ring mail over its ribs.
12 1 110 13d10 26 | Z r | Cinder hound | BITE:FIRE:1d8 | ANIMAL FRIENDS IM_FIRE vis=30 slp=10 | 1_IN_10 BRTH_FIRE | A black-and-red hound with glowing ribs showing through its hide; packs of them leave scorch marks on the stone.
12 2 110 20d9 10 | Q w | Heaving flesh mound | CRUSH:HURT:1d10 TOUCH:POISON:1d6 | STUPID EMPTY_MIND NO_FEAR RAND_25 vis=8 slp=30 mana=4 | 1_IN_12 SHRIEK | A sack of pale flesh that pulses and slides, with mouths opening and closing all over its skin.
12 2 110 7d7 10 | , r | Scarlet puffball | SPORE:HURT:2d4 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=0 | - | A blood-red fungus swollen to the size of a cushion, ready to burst at a touch.
12 1 110 13d10 22 | p v | Hex-weaver | HIT:HURT:1d8 | FEMALE OPEN_DOOR DROP_60 SMART vis=20 slp=20 | 1_IN_5 BLINK CONF BLIND BOLT_COLD | A violet-robed sorceress who has studied the small curses and likes to practise them.
13 1 110 13d10 30 | O u | Tunnel ogre | HIT:HURT:2d8 HIT:HURT:2d8 | GIANT EVIL MALE BASH_DOOR DROP_40 vis=20 slp=30 | - | A lumbering grey-brown ogre that smells of damp caves and eats whatever it can catch.
13 1 110 11d9 24 | o g | Swamp orc | HIT:HURT:1d9 HIT:HURT:1d9 | ORC EVIL MALE OPEN_DOOR FRIENDS IM_POIS DROP_40 vis=20 slp=30 | - | A stooped orc with mottled green skin who has grown used to poisoned water.
13 1 120 9d9 18 | b r | Blood-drinker bat | BITE:EXP_10:1d6 | ANIMAL FLYING RAND_50 vis=12 slp=20 | - | A red-furred bat that lands softly and drinks deeply before its victim wakes.
13 1 110 12d8 24 | y s | Ash yelper | BITE:HURT:1d8 | ANIMAL FRIENDS vis=15 slp=10 | - | A grey, long-snouted yelper that lives in old fire pits and howls at the smell of smoke.
13 1 110 14d8 28 | c s | Giant slate millipede | BITE:HURT:2d5 CRUSH:HURT:1d8 | ANIMAL vis=7 slp=30 | - | A grey millipede as long as a cart, whose plated body grinds as it curls around its prey.
13 2 110 16d8 22 | E s | Smoke wisp | TOUCH:BLIND:1d6 | EMPTY_MIND FLYING PASS_WALL INVISIBLE NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE RAND_50 vis=10 slp=10 | 1_IN_10 DARKNESS | A drifting coil of dark smoke with a flicker of embers at its heart.
14 1 110 18d10 30 | T g | Moss troll | HIT:HURT:1d10 HIT:HURT:1d10 BITE:HURT:1d6 | TROLL EVIL MALE BASH_DOOR REGENERATE HURT_LITE DROP_40 vis=20 slp=40 | - | A green troll with lichen growing in the cracks of its hide, which heals as fast as you can hurt it.
14 1 110 11d9 22 | v r | Ember vortex | ENGULF:FIRE:2d6 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW IM_FIRE NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_FIRE | A whirling column of sparks and hot ash that scatters embers wherever it wanders.
14 1 110 11d9 20 | f y | Striped tunnel cat | CLAW:HURT:1d8 CLAW:HURT:1d8 BITE:HURT:1d10 | ANIMAL vis=30 slp=20 | - | A yellow-and-black hunting cat with a tail as long as its body.
14 2 110 13d9 26 | n r | Ember naga | CRUSH:HURT:1d10 BITE:FIRE:1d8 | FEMALE EVIL IM_FIRE DROP_60 vis=15 slp=100 | 1_IN_8 BOLT_FIRE SCARE | A crimson-scaled naga who coils around a bed of warm coals and hisses when disturbed.
14 1 110 14d9 30 | R s | Ridgeback monitor | BITE:HURT:2d6 CLAW:HURT:1d6 | ANIMAL vis=15 slp=40 | - | A grey lizard as long as a man, with a spined crest along its back.
14 2 110 12d9 20 | ? w | Pagewing mimic | BITE:HURT:2d6 | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_5 BLIND CONF SCARE BOLT_COLD | A rolled scroll lying where a careless reader left it, until it unrolls a tongue of parchment.
14 1 110 15d10 30 | k D | Shadowfang, the Kobold King | HIT:HURT:2d8 HIT:HURT:2d8 | UNIQUE EVIL MALE FORCE_MAXHP OPEN_DOOR ESCORTS DROP_GOOD DROP_ONE vis=20 slp=20 | - | A black-scaled kobold who crowned himself with a stolen copper pot and has killed everyone who laughed.
15 1 110 14d10 30 | S g | Mossback weaver | BITE:POISON:1d10 | ANIMAL FRIENDS vis=8 slp=40 | - | A green spider that spins wide webs between mossy pillars and drops in numbers onto its prey.
15 1 110 15d10 34 | W D | Grave-mist wight | HIT:HURT:1d8 TOUCH:EXP_10 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS HURT_LITE vis=20 slp=30 | 1_IN_10 SCARE DARKNESS | A gaunt figure of grey mist and rags whose touch steals a little of what you have learnt.
15 1 110 11d9 22 | v W | Sleet vortex | ENGULF:COLD:2d6 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW IM_COLD NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_COLD | A spinning knot of freezing sleet that leaves frost on every wall it passes.
15 1 110 15d10 30 | Z W | Rime hound | BITE:COLD:1d8 | ANIMAL FRIENDS IM_COLD vis=30 slp=10 | 1_IN_10 BRTH_COLD | A pale hound whose breath hangs in the air as glittering ice.
15 2 110 14d8 18 | j G | Emerald slime | TOUCH:ACID:2d6 | NEVER_MOVE STUPID EMPTY_MIND IM_ACID IM_POIS vis=2 slp=99 | - | A glistening green mound that dissolves iron and bone alike.
15 1 110 14d10 28 | h g | Greenwood ranger | HIT:HURT:1d8 HIT:HURT:1d8 | MALE OPEN_DOOR DROP_60 vis=30 slp=20 | 1_IN_4 ARROW CURE | A lean elf in a mottled cloak, as silent in the tunnels as among the trees of home.
15 2 110 12d10 26 | $ y | Slithering gold hoard | BITE:HURT:2d5 TOUCH:POISON:3d5 | COLD_BLOOD ONLY_GOLD DROP_60 DROP_TWO NO_CONF NO_SLEEP vis=3 slp=10 | - | A gleaming pile of gold coins that slithers toward you with a greedy rustle.
15 1 110 15d10 32 | n s | Slate naga | CRUSH:HURT:2d8 BITE:HURT:1d8 | MALE EVIL DROP_60 vis=15 slp=100 | 1_IN_8 SCARE SLOW | A heavy grey naga with the head of a bald old man who hates intruders and hates moving even more.
16 1 110 16d10 34 | o y | Sunbane orc archer | HIT:HURT:1d9 | ORC EVIL MALE OPEN_DOOR FRIENDS ARCHER DROP_60 vis=20 slp=30 | 1_IN_4 ARROW | A yellow-skinned orc with a short horn bow and a quiver of black-fletched arrows.
16 1 110 14d10 40 | g s | Cobble golem | HIT:HURT:2d6 HIT:HURT:2d6 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS HURT_ROCK vis=12 slp=10 | - | A figure of mortared cobblestones that walks as if the road itself had got up.
16 1 110 16d10 30 | j r | Scarlet clot | TOUCH:FIRE:2d6 | NEVER_MOVE STUPID EMPTY_MIND IM_FIRE vis=2 slp=99 | - | A jelly the colour of fresh blood which is warm to stand near and hot to touch.
16 1 110 12d8 30 | F W | Frost darter | BITE:COLD:1d8 | ANIMAL FLYING RAND_50 IM_COLD vis=12 slp=20 | 1_IN_8 BRTH_COLD | A dragonfly with wings like panes of ice that exhales a stinging cold mist.
16 2 110 16d10 20 | r y | Plague rat | BITE:POISON:1d8 | ANIMAL FRIENDS MULTIPLY vis=10 slp=20 | - | A mangy yellow rat with weeping eyes whose bite brings a fever.
16 1 110 16d10 34 | p w | Shrine warden | HIT:HURT:2d6 HIT:HURT:2d6 | MALE OPEN_DOOR DROP_60 vis=20 slp=30 | 1_IN_5 CURE SCARE BLIND WOUND | An armoured priest of the white shrines who guards relics that are not his to lose.
17 1 110 15d10 35 | K g | Green maw beetle | BITE:ACID:3d4 | ANIMAL IM_ACID vis=10 slp=30 | - | A squat green beetle whose jaws drip with a stinging acid.
17 2 110 14d10 30 | e g | Envious eye | GAZE:LOSE_CHR:1d6 | NEVER_MOVE vis=2 slp=10 | 1_IN_6 DRAIN_MANA FORGET | A green eye floating in a gauze of nerves, which stares at anything fine until it fades.
17 1 110 18d10 30 | h D | Deep gnome trickster | HIT:HURT:1d8 TOUCH:EAT_ITEM | MALE OPEN_DOOR TAKE_ITEM DROP_60 vis=20 slp=20 | 1_IN_5 BLINK DARKNESS CONF | A grey-skinned gnome from the lightless cities, expert in vanishing and in making things vanish.
17 1 110 14d10 30 | Z s | Ash hound | BITE:HURT:1d10 | ANIMAL FRIENDS vis=30 slp=10 | 1_IN_10 BRTH_DARK | A grey hound the colour of old ash whose breath is a choking black cloud.
18 1 110 18d10 32 | o b | Nightpack orc | HIT:HURT:1d10 HIT:HURT:1d10 | ORC EVIL MALE OPEN_DOOR FRIENDS HURT_LITE DROP_40 vis=20 slp=30 | - | A blue-black orc from the deep warrens, where packs hunt by scent in absolute darkness.
18 2 110 24d10 38 | o R | Vrekka Redmaw, Warden of the Pits | HIT:HURT:3d8 HIT:HURT:3d8 BITE:HURT:2d6 | UNIQUE ORC EVIL FEMALE FORCE_MAXHP OPEN_DOOR BASH_DOOR ESCORTS DROP_GOOD DROP_TWO SPEAKING vis=20 slp=20 | - | A tall orc matron with a red-stained jaw who runs the slave pits of her tribe and eats the weak.
18 1 110 14d10 26 | v B | Gale vortex | ENGULF:HURT:2d8 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_FORCE | A howling funnel of wind that slams whatever it meets against the walls.
18 1 110 18d10 36 | P u | Hill giant youth | HIT:HURT:2d8 HIT:HURT:2d8 | GIANT EVIL MALE BASH_DOOR DROP_60 vis=20 slp=40 | 1_IN_8 BOULDER | A young giant, twice a man's height already, who throws rocks because it is fun.
18 1 110 16d10 32 | B u | Carrion kite | BITE:HURT:2d6 CLAW:HURT:1d8 | ANIMAL FLYING FRIENDS vis=30 slp=20 | - | A brown scavenging bird that circles over battles and follows wounded travellers.
18 1 110 16d10 36 | a g | Greenback soldier ant | BITE:HURT:2d8 | ANIMAL FRIENDS vis=10 slp=20 | - | A green ant as large as a dog, bred for war and armoured like a knight.
18 2 110 18d10 28 | ~ y | Lanternlure | BITE:HURT:2d8 TOUCH:EAT_LITE | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_5 BLIND SCARE DARKNESS | A cosy glow on the floor that looks exactly like a dropped lantern, and is hungry for light.
19 1 110 20d10 34 | z w | Pale ghoul | CLAW:PARALYZE:1d6 BITE:HURT:1d8 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS FRIENDS vis=20 slp=30 | 1_IN_12 SCARE | A white, hairless thing that creeps out of ossuaries to feed.
19 1 110 18d10 30 | J s | Ridge python | CRUSH:HURT:2d8 BITE:HURT:1d8 | ANIMAL vis=8 slp=50 | - | A massive grey serpent that lies along the tops of ledges and drops its coils on passing prey.
19 1 110 10d10 20 | I r | Biting cloud | BITE:POISON:1d6 | ANIMAL RAND_50 FRIENDS FLYING MULTIPLY vis=8 slp=10 | - | A red haze of midges that swarms over anything warm and multiplies in its blood.
19 2 110 18d10 36 | E W | Frost mote | TOUCH:COLD:2d6 | EMPTY_MIND FLYING NO_FEAR NO_CONF NO_SLEEP IM_COLD IM_POIS RAND_25 vis=12 slp=10 | 1_IN_6 BOLT_COLD | A tiny, bitterly cold spark of blue-white light that drifts toward warmth.
20 1 110 20d10 40 | T s | Cavern troll | HIT:HURT:1d10 HIT:HURT:1d10 BITE:HURT:2d6 | TROLL EVIL MALE BASH_DOOR REGENERATE HURT_LITE FRIENDS DROP_40 vis=20 slp=40 | - | A grey troll of the deep caverns, heavy-shouldered and stupid, that travels with its kin.
20 1 110 20d10 36 | O g | Bog ogre | HIT:HURT:2d8 HIT:HURT:2d8 | GIANT EVIL MALE BASH_DOOR IM_POIS DROP_60 vis=20 slp=30 | - | A hulking ogre caked in marsh mud, with a club of bog oak.
20 1 110 14d10 30 | u g | Gallows imp | BITE:POISON:2d4 CLAW:HURT:1d8 | DEMON EVIL IM_FIRE IM_POIS FLYING RAND_25 vis=20 slp=20 | 1_IN_8 BLINK TPORT SCARE | A green imp that perches on gibbets and cackles at executions.
20 1 110 16d10 30 | Z g | Bile hound | BITE:ACID:1d10 | ANIMAL FRIENDS IM_ACID vis=30 slp=10 | 1_IN_10 BRTH_ACID | A sickly green hound whose drool smokes where it falls.
20 1 110 18d10 40 | H v | Serpent-tailed chimera | BITE:FIRE:2d6 BITE:HURT:2d6 | ANIMAL IM_FIRE vis=20 slp=30 | 1_IN_8 BRTH_FIRE | A lion-bodied horror with a serpent's tail and a breath of fire.
20 1 110 18d10 36 | Y s | Rock yeti | CLAW:HURT:1d10 CLAW:HURT:1d10 BITE:HURT:2d6 | ANIMAL IM_COLD vis=20 slp=30 | - | A grey-furred yeti that blends into the rock until it is close enough to grab you.
20 1 110 16d10 34 | v u | Silt vortex | ENGULF:HURT:3d6 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_SHARD | A grinding whirl of mud and sand that scours the skin from whatever it catches.
20 2 110 18d10 30 | # s | Wallmouth | BITE:HURT:3d6 | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR IM_POIS HURT_ROCK vis=2 slp=0 | - | A stretch of dungeon wall that opens into a slab-toothed mouth when something walks too close.
20 1 110 20d10 36 | p U | Mercenary captain | HIT:HURT:3d6 HIT:HURT:3d6 | MALE OPEN_DOOR ESCORT DROP_60 DROP_GOOD vis=20 slp=30 | 1_IN_8 ARROW | A hard-bitten company officer in half-plate who takes coin from anyone and orders from no one.
20 1 110 18d10 30 | l r | Firelouse | BITE:FIRE:1d4 | ANIMAL RAND_50 MULTIPLY FRIENDS IM_FIRE vis=6 slp=10 | - | A scarlet louse that clings to warm skin and sets it smouldering.
21 1 110 20d10 36 | y r | Scarlet howler | BITE:FIRE:1d10 | ANIMAL FRIENDS IM_FIRE vis=20 slp=10 | 1_IN_12 BRTH_FIRE | A yelper with a mane of red fur, whose howls echo back from distant halls.
21 1 110 20d10 40 | H s | Bat-winged gorgonet | GAZE:PARALYZE BITE:POISON:2d6 | ANIMAL FLYING vis=20 slp=30 | 1_IN_10 SCARE | A scaled, bat-winged beast with a coil of snakes for a mane.
22 1 110 22d10 40 | c r | Carmine devourer | BITE:HURT:2d8 STING:POISON:2d6 CRUSH:HURT:2d6 | ANIMAL vis=7 slp=30 | - | A scarlet centipede as long as a wagon, with a venomous sting on each trailing leg.
22 1 110 20d10 44 | s D | Black iron reaver | HIT:HURT:2d8 HIT:HURT:2d8 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND NO_FEAR NO_SLEEP IM_POIS IM_COLD vis=20 slp=40 | - | A blackened skeleton in iron armour fused to its bones, which remembers only how to kill.
22 1 110 20d10 44 | q u | Cave bison | BUTT:HURT:2d8 KICK:HURT:2d6 | ANIMAL BASH_DOOR FRIENDS vis=15 slp=30 | - | A shaggy brown bison of the underground pastures, short-tempered in the herd.
22 2 110 20d10 30 | = y | Ringlet mimic | BITE:HURT:3d6 | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_4 BLIND CONF SCARE BOLT_FIRE BOLT_COLD | A golden ring glinting on the floor; when you reach for it, the band splits into a little mouth.
22 1 110 20d10 36 | E r | Fire sprite | TOUCH:FIRE:3d6 | EMPTY_MIND FLYING NO_FEAR NO_CONF NO_SLEEP IM_FIRE IM_POIS HURT_COLD RAND_25 vis=12 slp=10 | 1_IN_6 BOLT_FIRE | A dancing wisp of flame no taller than a child, which leaves scorch marks where it plays.
23 1 110 18d10 40 | e b | Drowsy eye | GAZE:PARALYZE | NEVER_MOVE vis=2 slp=10 | 1_IN_5 SLOW HOLD | A heavy-lidded blue eye that makes everyone who looks at it very, very tired.
23 1 110 20d10 46 | R g | Marsh crocodile | BITE:HURT:3d8 CRUSH:HURT:2d6 | ANIMAL vis=10 slp=60 | - | A green-backed reptile that lies motionless in shallow water for days waiting for a meal.
23 1 110 18d10 38 | v s | Grit vortex | ENGULF:HURT:3d6 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_SHARD | A grey spinning cloud of stone chips that sandblasts anything caught in it.
24 1 110 20d10 42 | o w | Whiteskull orc | HIT:HURT:2d6 HIT:HURT:2d6 | ORC EVIL MALE OPEN_DOOR FRIENDS DROP_60 vis=20 slp=30 | - | An orc warrior of an elite tribe that paints a skull on its face in chalk before battle.
24 1 110 22d10 40 | Z G | Venom hound | BITE:POISON:2d6 | ANIMAL FRIENDS IM_POIS vis=30 slp=10 | 1_IN_10 BRTH_POIS | A lean green hound whose jaws leak a foul, choking vapour.
24 1 110 24d10 46 | M u | Tarwrapped dead | HIT:HURT:2d8 HIT:HURT:2d8 | UNDEAD EVIL COLD_BLOOD NO_SLEEP NO_FEAR IM_POIS IM_COLD HURT_FIRE vis=20 slp=60 | - | An embalmed corpse bound in tarred linen, heavy and slow but very hard to stop.
24 1 110 20d10 38 | w r | Lava worm | CRAWL:FIRE:2d6 | ANIMAL STUPID IM_FIRE MULTIPLY vis=6 slp=20 | - | A glowing red worm that swims through molten rock and leaves puddles of it behind.
24 1 110 20d10 40 | f s | Ghost lynx | CLAW:HURT:2d6 CLAW:HURT:2d6 BITE:HURT:2d8 | ANIMAL INVISIBLE vis=30 slp=20 | - | A grey cat so pale and silent that it seems to be more mist than fur.
25 1 110 24d10 42 | T u | Mud troll | HIT:HURT:2d8 HIT:HURT:2d8 BITE:HURT:2d8 | TROLL EVIL MALE BASH_DOOR REGENERATE FRIENDS DROP_60 vis=20 slp=40 | - | A brown troll that wallows in wet clay and emerges coated, stinking and furious.
25 1 110 22d10 40 | S D | Widowmother spider | BITE:POISON:3d6 | ANIMAL FEMALE vis=8 slp=40 | 1_IN_8 S_SPIDER | A glossy black spider the size of a table with a red hourglass on her back and a brood nearby.
25 1 110 22d10 44 | P s | Stone giant | HIT:HURT:3d8 HIT:HURT:3d8 | GIANT EVIL MALE BASH_DOOR DROP_60 vis=20 slp=40 | 1_IN_6 BOULDER | A grey giant with skin like weathered granite, who hurls boulders from the shadows.
25 1 110 18d10 40 | F g | Acid skimmer | BITE:ACID:2d6 | ANIMAL FLYING RAND_50 IM_ACID vis=12 slp=20 | 1_IN_8 BRTH_ACID | A green dragonfly that sprays acid from its jaws as it darts past.
25 1 110 22d10 36 | p b | Guild burglar | HIT:HURT:2d6 TOUCH:EAT_ITEM | MALE OPEN_DOOR TAKE_ITEM DROP_60 vis=20 slp=20 | 1_IN_6 BLINK TPORT DARKNESS | A master of the thieves' guild who picks locks and pockets with equal grace.
"""

DEEP = r"""
30 1 110 24d10 40 | v b | Energy whorl | ENGULF:ELEC:4d6 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW IM_ELEC NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_6 BRTH_ELEC | A crackling blue knot of lightning that jumps from wall to wall and leaves the air smelling of storms.
24 1 110 20d10 40 | E W | Coldlight wisp | TOUCH:COLD:3d6 | EMPTY_MIND FLYING NO_FEAR NO_CONF NO_SLEEP IM_COLD IM_POIS RAND_25 vis=12 slp=10 | 1_IN_6 BOLT_COLD | A pale, chilly glow that drifts above frozen pools and numbs whatever it brushes against.
26 1 110 25d10 50 | d g | Young bile drake | BITE:HURT:2d8 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL IM_ACID DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_ACID SCARE | A green drake barely out of its egg, whose hide is already pitted by its own spittle.
26 1 110 24d10 46 | a D | Ironjaw ant queen | BITE:HURT:3d8 | ANIMAL FEMALE ESCORTS vis=10 slp=30 | 1_IN_8 S_ANT | A black ant the size of an ox who guards her brood with jaws that can snap a spear.
26 1 110 24d10 44 | h u | Dwarven stonewarden | HIT:HURT:3d6 HIT:HURT:3d6 | MALE OPEN_DOOR DROP_60 vis=20 slp=30 | 1_IN_8 CURE SLOW | A dwarf in heavy plate who keeps the forgotten gates of his people and admits no one.
26 1 110 18d10 30 | , g | Writhing mycelium | SPORE:POISON:2d6 SPORE:CONFUSE:1d6 | NEVER_MOVE STUPID EMPTY_MIND IM_POIS vis=2 slp=0 | - | A knot of green fungal threads that whip out toward anything that moves.
26 1 110 24d10 50 | X u | Stonegnawer | BITE:HURT:3d6 BITE:HURT:3d6 | EMPTY_MIND PASS_WALL COLD_BLOOD IM_FIRE IM_COLD IM_POIS HURT_ROCK NO_FEAR vis=20 slp=10 | - | A three-jawed creature of living rock that swims through walls as if they were water.
27 1 110 25d10 50 | d b | Young storm drake | BITE:HURT:2d8 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL IM_ELEC DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_ELEC SCARE | A blue drake whose scales spark when they rub together.
27 1 110 25d10 40 | b s | Gloomwing | BITE:HURT:2d6 BITE:HURT:2d6 | ANIMAL FLYING RAND_50 FRIENDS vis=20 slp=20 | 1_IN_10 DARKNESS | A large grey bat whose wing-beats put out torches.
27 1 110 24d10 40 | m D | Nightcap mould | SPORE:BLIND:2d6 SPORE:EXP_10:1d6 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=0 | - | A black velvet mould that drinks the light and a little of your memory along with it.
27 1 110 24d10 40 | V D | Fledgling nightblood | BITE:EXP_10:2d6 HIT:HURT:2d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD HURT_LITE REGENERATE OPEN_DOOR vis=20 slp=40 | 1_IN_9 SCARE CONF TELE_TO | A newly turned drinker of blood, still wearing the clothes it was buried in, and still hungry all the time.
27 1 110 26d10 50 | O s | Granite ogre | HIT:HURT:3d8 HIT:HURT:3d8 | GIANT EVIL MALE BASH_DOOR FRIENDS DROP_60 vis=20 slp=30 | - | A grey ogre of the high caves whose skin is flecked with mica.
28 1 110 26d10 50 | d r | Young ember drake | BITE:HURT:2d10 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL IM_FIRE DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_FIRE SCARE | A red drake the size of a horse, with smoke curling from its nostrils as it sleeps.
28 1 110 22d10 30 | E b | Whirl of the upper air | ENGULF:HURT:3d6 | EMPTY_MIND FLYING PASS_WALL INVISIBLE NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_ELEC RAND_50 vis=12 slp=10 | 1_IN_8 BOLT_ELEC | A living gust of clear air that tears at your clothes and steals your breath.
28 1 110 24d10 44 | u b | Blue-flame fiendling | CLAW:FIRE:2d8 BITE:HURT:2d6 | DEMON EVIL IM_FIRE NO_FEAR vis=20 slp=20 | 1_IN_8 BLINK BOLT_FIRE CONF | A blue-skinned lesser fiend wreathed in cold-looking flames that burn all the same.
28 1 110 22d10 40 | j b | Glacial ooze | TOUCH:COLD:3d6 | NEVER_MOVE STUPID EMPTY_MIND IM_COLD vis=2 slp=99 | - | A slab of blue ooze so cold that the air around it mists and freezes.
28 1 110 26d10 60 | g u | Bronze sentinel | HIT:HURT:3d8 HIT:HURT:3d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_ELEC vis=20 slp=10 | - | A hollow bronze warrior with a furnace for a heart, set to guard a door long since rotted away.
28 1 110 26d10 44 | o G | Greencrest orc shaman | HIT:HURT:2d6 | ORC EVIL MALE OPEN_DOOR DROP_60 vis=20 slp=30 | 1_IN_5 BLINK BOLT_POIS SCARE CURE | An old orc priest hung with green feathers who calls on the poison gods of his people.
28 1 110 26d10 44 | BAR s | Bladeleaf mimic | BITE:HURT:3d8 | NEVER_MOVE CHAR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_4 BLIND CONF SCARE BOLT_ACID | A fine sword lies on the ground; look closely and you will see the hilt breathing.
29 1 110 26d10 50 | d w | Young rime drake | BITE:HURT:2d8 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL IM_COLD DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_COLD SCARE | A white drake with frost on its snout, born in the freezing caves of the far north.
29 1 110 26d10 50 | K r | Fire beetle | BITE:FIRE:3d6 | ANIMAL IM_FIRE vis=10 slp=30 | 1_IN_10 BOLT_FIRE | A beetle the size of a barrel whose glowing red shell is painful to look at.
29 1 110 26d10 44 | z D | Charnel lord | HIT:HURT:3d6 CLAW:PARALYZE:1d8 BITE:EXP_10:2d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD OPEN_DOOR vis=20 slp=30 | 1_IN_8 SCARE S_UNDEAD | A bloated master of ghouls who dines in the mass graves and sends his servants to fetch more.
30 1 110 26d10 50 | d G | Young venom drake | BITE:HURT:2d8 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL IM_POIS DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_POIS SCARE | A green-gold drake with a sickly yellow tongue, whose lair is littered with rotting bones.
30 1 110 30d10 50 | T w | Frostfell troll | HIT:HURT:3d6 HIT:HURT:3d6 BITE:COLD:2d8 | TROLL EVIL MALE BASH_DOOR REGENERATE IM_COLD FRIENDS DROP_60 vis=20 slp=40 | - | A white-furred troll of the glaciers that fights with icicle teeth.
30 1 110 25d10 50 | W w | Barrow-lord | HIT:HURT:2d8 TOUCH:EXP_20 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS HURT_LITE OPEN_DOOR vis=20 slp=30 | 1_IN_8 SCARE DARKNESS BOLT_COLD | A withered king in a rotted crown who walks from his tomb to reclaim what was buried with him.
30 1 110 28d10 46 | C D | Gravehound | BITE:HURT:3d6 BITE:EXP_10:2d6 | ANIMAL UNDEAD EVIL FRIENDS COLD_BLOOD NO_SLEEP IM_POIS vis=30 slp=10 | - | A black hound with no eyes, which hunts the living through the cemeteries of the deep.
30 1 110 28d10 50 | $ B | Darting mithril hoard | BITE:HURT:3d5 TOUCH:POISON:3d8 | COLD_BLOOD ONLY_GOLD DROP_60 DROP_TWO NO_CONF NO_SLEEP vis=3 slp=10 | - | A shimmering pile of mithril coins, light as feathers and quick as a snake.
30 1 110 30d10 50 | o v | Gorbrak Hollowhelm, Orc Warlord | HIT:HURT:4d8 HIT:HURT:4d8 HIT:HURT:3d8 | UNIQUE ORC EVIL MALE FORCE_MAXHP OPEN_DOOR BASH_DOOR ESCORTS DROP_GOOD DROP_GREAT SPEAKING vis=20 slp=20 | 1_IN_8 ARROW | The warlord of the deep orc tribes, who wears a helm hammered from a conquered bell.
30 1 110 30d10 50 | Z U | Thunder hound | BITE:HURT:3d6 | ANIMAL FRIENDS vis=30 slp=10 | 1_IN_10 BRTH_SOUND | A broad-chested hound whose bay is a clap of thunder that leaves you reeling.
30 1 110 28d10 46 | n v | Amethyst naga | CRUSH:HURT:3d8 BITE:HURT:2d8 | FEMALE EVIL SMART DROP_60 DROP_GOOD vis=15 slp=80 | 1_IN_5 BLIND CONF MIND_BLAST HEAL | A violet-scaled naga priestess with a soft voice and a head full of other people's secrets.
31 1 110 28d10 46 | E g | Watershaper spirit | ENGULF:HURT:3d8 TOUCH:HURT:2d6 | EMPTY_MIND NO_FEAR NO_CONF NO_SLEEP IM_POIS RES_WATE RAND_25 vis=12 slp=10 | 1_IN_6 BOLT_WATER | A moving column of green-tinged water that can drown a man standing up.
31 1 110 28d10 50 | J r | Fire serpent | BITE:FIRE:3d8 CRUSH:HURT:2d8 | ANIMAL IM_FIRE vis=10 slp=50 | 1_IN_10 BRTH_FIRE | A red snake with glowing scales that coils in ash pits and spits flame.
32 1 110 28d10 50 | d y | Young mindmaze drake | BITE:HURT:2d8 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL NO_CONF DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_CONFU CONF | A yellow drake with swirling scales that make the eyes water and the mind stumble.
32 1 110 30d10 54 | Y W | Glacier yeti | CLAW:COLD:2d8 CLAW:COLD:2d8 BITE:HURT:3d6 | ANIMAL IM_COLD vis=20 slp=30 | - | A towering white beast from the deepest ice caves, with claws of blue ice.
32 1 110 30d10 50 | p W | Abbey battle-priest | HIT:HURT:3d6 HIT:HURT:3d6 | MALE OPEN_DOOR DROP_60 DROP_GOOD vis=20 slp=30 | 1_IN_4 CURE HEAL SCARE BLIND WOUND S_MONSTER | A priest-knight of a militant order who believes that every sinner deserves a chance to repent, briefly.
33 1 110 30d10 56 | T D | Grask the Gnawer | HIT:HURT:3d10 HIT:HURT:3d10 BITE:HURT:3d8 | UNIQUE TROLL EVIL MALE FORCE_MAXHP BASH_DOOR REGENERATE HURT_LITE DROP_GOOD DROP_ONE vis=20 slp=30 | 1_IN_6 S_TROLL_BAND | The eldest of three troll brothers, who chews the bones of his kills for days to get at the marrow.
33 1 110 28d10 50 | P r | Fire giant | HIT:FIRE:3d8 HIT:FIRE:3d8 | GIANT EVIL MALE BASH_DOOR IM_FIRE DROP_60 vis=20 slp=40 | 1_IN_6 BOULDER | A red-bearded giant with a forge-hot sword and a temper to match.
33 1 110 30d10 50 | H r | Hellmaned manticore | BITE:HURT:3d8 STING:POISON:2d8 | ANIMAL EVIL IM_FIRE vis=20 slp=30 | 1_IN_5 MISSL | A red-maned lion with a scorpion's tail that flings poisoned spines from a distance.
33 1 110 24d10 44 | y D | Shadow yelper | BITE:HURT:3d6 | ANIMAL FRIENDS INVISIBLE vis=20 slp=10 | - | A yelper so dark that only its barking gives it away.
34 1 110 30d10 56 | T r | Brulg Stonebelly | HIT:HURT:3d10 HIT:HURT:3d10 BITE:HURT:3d8 | UNIQUE TROLL EVIL MALE FORCE_MAXHP BASH_DOOR REGENERATE HURT_LITE DROP_GOOD DROP_ONE vis=20 slp=30 | 1_IN_6 S_TROLL_BAND BOULDER | The middle brother, who once swallowed a millstone for a wager and has been proud of it ever since.
34 1 110 32d10 50 | d o | Young thunder drake | BITE:HURT:2d10 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_SOUND SCARE | A bronze drake whose roar can crack stone and break eardrums.
34 1 110 28d10 56 | s u | Bone colossus | HIT:HURT:3d10 HIT:HURT:3d10 | UNDEAD EVIL COLD_BLOOD EMPTY_MIND NO_FEAR NO_SLEEP IM_POIS IM_COLD BASH_DOOR vis=20 slp=40 | - | A towering frame of mismatched bones, lashed together by some necromancer who never finished it.
34 1 110 28d10 44 | . D | Floorsnare | TOUCH:PARALYZE CRUSH:HURT:3d8 | NEVER_MOVE CHAR_CLEAR ATTR_CLEAR EMPTY_MIND NO_SLEEP NO_CONF NO_FEAR vis=4 slp=0 | 1_IN_5 HOLD CONF | A patch of floor that is not floor at all, but a flat, patient hunter.
35 1 110 30d10 56 | T B | Hodd of the Long Arm | HIT:HURT:3d10 HIT:HURT:3d10 BITE:HURT:3d8 | UNIQUE TROLL EVIL MALE FORCE_MAXHP BASH_DOOR REGENERATE HURT_LITE DROP_GOOD DROP_ONE vis=20 slp=30 | 1_IN_6 S_TROLL_BAND | The youngest brother, whose arms reach to his ankles and whose club reaches further still.
35 1 110 32d10 50 | E u | Earthen colossus | HIT:HURT:4d6 HIT:HURT:4d6 | EMPTY_MIND PASS_WALL COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_ELEC IM_FIRE HURT_ROCK vis=12 slp=10 | - | A giant shape of packed earth and boulders that walks slowly through the walls.
35 1 110 30d10 50 | q r | Hellmare | KICK:FIRE:3d6 BITE:HURT:2d8 | ANIMAL EVIL IM_FIRE vis=20 slp=20 | 1_IN_8 BRTH_FIRE | A black horse with a blazing mane whose hooves leave burning prints.
35 1 110 30d10 50 | R D | Basalt basilisk | GAZE:PARALYZE BITE:HURT:3d8 BITE:HURT:3d8 | ANIMAL EVIL vis=15 slp=40 | 1_IN_8 BRTH_POIS | A many-legged black reptile whose gaze turns limbs to stone.
35 2 110 36d10 50 | Q G | Spawning mound | CRUSH:HURT:3d8 TOUCH:POISON:2d8 | STUPID EMPTY_MIND NO_FEAR vis=8 slp=30 | 1_IN_6 S_KIN S_MONSTER | A mound of green flesh that splits off smaller copies of itself whenever it is threatened.
36 1 110 32d10 56 | d W | Young pale-dusk drake | BITE:HURT:2d10 CLAW:HURT:1d8 CLAW:HURT:1d8 | DRAGON EVIL DROP_60 vis=20 slp=60 | 1_IN_10 BRTH_LITE BRTH_DARK SCARE | A drake with scales of alternating white and black that breathes either blinding light or smothering dark.
36 1 110 34d10 56 | T y | Sulphur troll | HIT:HURT:3d8 HIT:HURT:3d8 BITE:POISON:3d8 | TROLL EVIL MALE BASH_DOOR REGENERATE IM_POIS FRIENDS DROP_60 vis=20 slp=40 | - | A yellow troll that bathes in volcanic springs and reeks of rotten eggs.
36 1 110 30d10 50 | u v | Whisper fiend | CLAW:HURT:3d6 TOUCH:LOSE_WIS:2d6 | DEMON EVIL IM_FIRE INVISIBLE NO_FEAR vis=20 slp=20 | 1_IN_5 BLINK CONF SCARE FORGET | A violet lesser demon that speaks only in whispers, telling its victims the worst things they have ever thought.
36 1 110 30d10 56 | h B | Ice-elf spellblade | HIT:HURT:3d6 HIT:COLD:3d6 | MALE OPEN_DOOR DROP_60 DROP_GOOD vis=30 slp=20 | 1_IN_4 BLINK BOLT_COLD BEAM_ICE SLOW | A tall elf from the frozen halls who weaves cold magic into every stroke of his sword.
36 1 110 32d10 50 | S v | Blinkstep spider | BITE:POISON:3d6 | ANIMAL FRIENDS vis=8 slp=30 | 1_IN_5 BLINK TPORT TELE_TO | A violet spider that blinks in and out of the world to strike from an unexpected side.
37 1 110 36d10 56 | O r | Ember ogre chieftain | HIT:HURT:4d8 HIT:HURT:4d8 | GIANT EVIL MALE BASH_DOOR IM_FIRE ESCORT DROP_GOOD vis=20 slp=30 | 1_IN_6 BOLT_FIRE | A red-painted ogre in a mantle of smouldering hides who leads his tribe by burning its enemies.
37 1 110 32d10 54 | a v | Arcane ant | BITE:HURT:3d8 | ANIMAL FRIENDS vis=10 slp=20 | 1_IN_8 BLINK | A violet ant that flickers across the room in little jumps.
37 1 110 30d10 56 | E W | Frostwind spirit | TOUCH:COLD:3d8 ENGULF:COLD:3d8 | EMPTY_MIND FLYING PASS_WALL NO_FEAR NO_CONF NO_SLEEP IM_COLD IM_POIS RAND_25 vis=12 slp=10 | 1_IN_5 BALL_COLD BOLT_ICE | A howling shape of snow and wind that freezes the breath in your throat.
38 1 110 34d10 56 | d U | Young dappled drake | BITE:HURT:2d10 CLAW:HURT:2d8 CLAW:HURT:2d8 | DRAGON EVIL IM_ACID IM_ELEC IM_FIRE IM_COLD IM_POIS DROP_60 DROP_GOOD vis=20 slp=60 | 1_IN_8 BRTH_ACID BRTH_ELEC BRTH_FIRE BRTH_COLD BRTH_POIS | A drake of mottled scales in five colours, each breathing its own element.
38 1 110 34d10 54 | M s | Dust-crowned mummy | HIT:HURT:3d8 HIT:HURT:3d8 TOUCH:LOSE_CON:2d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP NO_FEAR IM_POIS IM_COLD HURT_FIRE vis=20 slp=60 | 1_IN_8 SCARE SLOW | A royal mummy whose wrappings are crusted with the dust of a thousand years.
38 1 110 32d10 56 | Z u | Gravel hound | BITE:HURT:3d8 | ANIMAL FRIENDS vis=30 slp=10 | 1_IN_10 BRTH_SHARD | A stocky brown hound with flakes of stone in its coat, breathing storms of grit.
38 1 110 30d10 54 | w G | Cave purple-worm | CRAWL:POISON:3d8 BITE:HURT:3d6 | ANIMAL STUPID KILL_WALL vis=6 slp=30 | - | A giant segmented worm that tunnels through the deep rock with a mouth full of grinding plates.
38 1 110 34d10 56 | f W | Snow panther | CLAW:COLD:3d6 CLAW:COLD:3d6 BITE:HURT:3d8 | ANIMAL IM_COLD vis=30 slp=20 | - | A silver-white panther of the icy deeps, as quiet as falling snow.
40 1 110 36d10 60 | U r | Pyre fiend | HIT:FIRE:4d6 HIT:FIRE:4d6 BITE:HURT:3d8 | DEMON EVIL IM_FIRE NO_FEAR SMART vis=20 slp=20 | 1_IN_5 BOLT_FIRE BALL_FIRE SCARE S_DEMON | A great horned demon of living flame that demands sacrifices and burns them itself.
40 1 110 36d10 60 | W s | Pale lancer wight | HIT:HURT:3d8 TOUCH:EXP_20 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS HURT_LITE OPEN_DOOR FRIENDS vis=20 slp=30 | 1_IN_7 SCARE BOLT_NETHR | A grey spectral knight that rides with its fellows through the dead halls.
40 1 110 36d10 60 | V r | Crimson courtier | BITE:EXP_20:3d6 HIT:HURT:3d6 | UNDEAD EVIL MALE COLD_BLOOD NO_SLEEP IM_POIS IM_COLD HURT_LITE REGENERATE OPEN_DOOR SMART vis=20 slp=30 | 1_IN_6 SCARE CONF TELE_TO HOLD BOLT_NETHR | A vampire in faded court finery who remembers the etiquette of a kingdom that no longer exists.
40 1 110 34d10 56 | d B | Nexus drakeling | BITE:HURT:3d8 CLAW:HURT:2d8 CLAW:HURT:2d8 | DRAGON EVIL RES_NEXU DROP_60 DROP_GOOD vis=20 slp=60 | 1_IN_8 BRTH_NEXUS TELE_TO | A shimmering blue drake whose form seems never quite in one place.
40 1 110 30d10 56 | j v | Mindeater jelly | TOUCH:LOSE_INT:3d6 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=99 | 1_IN_5 DRAIN_MANA MIND_BLAST | A violet jelly pulsing with stolen thoughts, which hums when someone clever walks by.
40 1 110 36d10 60 | e W | Beholding orb | GAZE:EXP_20 GAZE:PARALYZE | NEVER_MOVE SMART vis=2 slp=10 | 1_IN_4 FORGET HOLD DRAIN_MANA MIND_BLAST | A white orb ringed with smaller eyes, each watching a different part of your soul.
40 1 110 36d10 60 | I G | Carrion swarm | BITE:POISON:3d6 | ANIMAL RAND_50 FRIENDS FLYING vis=8 slp=10 | - | A droning green cloud of flesh-flies as large as thumbs.
41 1 110 36d10 60 | z s | Grave tyrant | HIT:HURT:4d8 CLAW:PARALYZE:2d8 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD BASH_DOOR vis=20 slp=30 | 1_IN_8 SCARE S_UNDEAD | A huge rotting giant that rules a tomb-city of lesser ghouls.
42 1 110 40d10 64 | P w | Frost giant | HIT:COLD:4d8 HIT:COLD:4d8 | GIANT EVIL MALE BASH_DOOR IM_COLD DROP_60 vis=20 slp=40 | 1_IN_6 BOULDER BOLT_ICE | A blue-skinned giant with an icicle beard, carrying a maul of black ice.
42 1 110 40d10 60 | C r | Hellhound | BITE:FIRE:3d8 BITE:FIRE:3d8 | ANIMAL EVIL IM_FIRE FRIENDS vis=30 slp=10 | 1_IN_8 BRTH_FIRE | A hound of the burning pits with coals for eyes, hunting in fiery packs.
42 1 110 40d10 60 | m v | Dreamshroud mould | SPORE:CONFUSE:3d8 SPORE:LOSE_WIS:3d6 | NEVER_MOVE STUPID EMPTY_MIND vis=2 slp=0 | - | A violet, velvety mould whose spores bring waking dreams and leave a fog behind.
44 1 110 40d10 64 | T v | Runebound troll | HIT:HURT:4d8 HIT:HURT:4d8 BITE:HURT:3d10 | TROLL EVIL MALE BASH_DOOR REGENERATE vis=20 slp=40 | 1_IN_8 BLINK SCARE | A troll tattooed with runes by some mad mage, who now cannot be harmed by sunlight.
44 1 110 40d10 70 | g s | Iron sentinel | HIT:HURT:5d8 HIT:HURT:5d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_COLD IM_ELEC vis=20 slp=10 | 1_IN_10 SLOW | A giant figure of riveted iron that guards the deep treasuries.
44 1 110 40d10 64 | K D | Obsidian beetle | BITE:HURT:5d8 | ANIMAL vis=10 slp=30 | - | A beetle of glossy black with edges so sharp it cuts itself on its own joints.
45 1 110 36d10 60 | L r | Ashen lich | TOUCH:EXP_20 TOUCH:LOSE_INT:3d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD IM_FIRE SMART OPEN_DOOR vis=20 slp=30 | 1_IN_4 BLINK TPORT BALL_FIRE SCARE HOLD S_UNDEAD | A sorcerer who bound his soul in a cinder and now smoulders eternally, caring only for his studies.
45 1 110 40d10 64 | $ U | Grinding adamantite hoard | BITE:HURT:4d6 TOUCH:POISON:4d8 | COLD_BLOOD ONLY_GOLD DROP_60 DROP_PLUS_5 NO_CONF NO_SLEEP vis=3 slp=10 | - | A dark heap of adamantite coins that grinds forward with a sound like rusted chains.
45 1 110 40d10 70 | X s | Delver of the deep rock | BITE:HURT:4d8 BITE:HURT:4d8 CRUSH:HURT:3d8 | EMPTY_MIND PASS_WALL COLD_BLOOD IM_FIRE IM_COLD IM_POIS IM_ELEC HURT_ROCK NO_FEAR vis=20 slp=10 | - | A huge grey rock-eater that ploughs through the walls in search of gems.
46 1 110 40d10 60 | H g | Three-headed wyrmling | BITE:POISON:3d8 BITE:ACID:3d8 BITE:FIRE:3d8 | ANIMAL EVIL vis=20 slp=30 | 1_IN_6 BRTH_POIS BRTH_ACID | A hound-sized hybrid with three dragon-like heads that never agree.
46 1 110 36d10 64 | Z v | Nexus-touched hound | BITE:HURT:3d8 | ANIMAL FRIENDS RES_NEXU vis=30 slp=10 | 1_IN_10 BRTH_NEXUS | A shimmering violet hound whose breath tears you from your place.
46 1 110 40d10 64 | u r | Cinderscale demon | CLAW:FIRE:4d6 BITE:FIRE:4d6 | DEMON EVIL IM_FIRE NO_FEAR FRIENDS vis=20 slp=20 | 1_IN_8 BOLT_FIRE | A hunched red demon scaled with hot cinders, that runs in hellish packs.
48 1 110 40d10 64 | S s | Ghost weaver | BITE:EXP_20:3d8 BITE:POISON:3d8 | ANIMAL UNDEAD PASS_WALL COLD_BLOOD vis=8 slp=30 | 1_IN_5 BLINK HOLD S_SPIDER | A grey spider that spins webs between this world and the next.
48 1 110 44d10 64 | G s | Hollow widow | TOUCH:EXP_20 WAIL:TERRIFY | UNDEAD EVIL FEMALE INVISIBLE PASS_WALL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS vis=20 slp=10 | 1_IN_5 SCARE BLIND HOLD BOLT_NETHR | The ghost of a grieving woman who wanders the tombs in search of her children.
48 1 110 42d10 60 | q D | Nightmare steed | KICK:HURT:4d8 BITE:EXP_20:3d6 | ANIMAL EVIL vis=20 slp=20 | 1_IN_6 SCARE BRTH_DARK | A black horse with a mane of shadow that carries sleep away with it.
50 1 110 44d10 70 | U D | Gloom tyrant | HIT:HURT:5d8 HIT:HURT:5d8 TOUCH:TERRIFY | DEMON EVIL IM_FIRE NO_FEAR SMART vis=20 slp=20 | 1_IN_5 DARKNESS BALL_DARK SCARE TPORT S_DEMON | A black-winged demon that rules a court of shadows and drinks light as others drink wine.
50 1 110 44d10 64 | P U | Cave titan | HIT:HURT:5d8 HIT:HURT:5d8 | GIANT EVIL MALE BASH_DOOR DROP_GOOD vis=20 slp=40 | 1_IN_5 BOULDER | A giant of the deep caves, taller than three men, who uses stalactites as clubs.
50 1 110 44d10 70 | O D | Ogre dreadlord | HIT:HURT:5d8 HIT:HURT:5d8 | GIANT EVIL MALE BASH_DOOR SMART ESCORTS DROP_GOOD vis=20 slp=30 | 1_IN_6 SCARE BOLT_NETHR | A huge ogre wrapped in black iron who has learnt dark magic from captive sorcerers.
50 1 110 40d10 64 | h v | Drow spellmistress | HIT:HURT:3d8 | FEMALE OPEN_DOOR SMART DROP_GOOD vis=20 slp=20 | 1_IN_3 BLINK TPORT BALL_DARK CONF HOLD S_SPIDER | A dark elf mistress of the spider cults who spins spells as her goddess spins webs.
50 1 110 44d10 64 | a R | Fire ant queen | BITE:FIRE:4d8 | ANIMAL FEMALE IM_FIRE ESCORTS vis=10 slp=30 | 1_IN_6 S_ANT | A glowing red ant the size of a cart, surrounded by her burning brood.
"""

ABYSS = r"""
46 1 110 40d10 64 | p u | Warden of the iron march | HIT:HURT:5d8 HIT:HURT:5d8 | MALE OPEN_DOOR ESCORT DROP_GOOD vis=20 slp=30 | 1_IN_6 ARROW HEAL | A veteran knight-commander who has held the border forts against the deep for forty years.
47 1 110 40d10 60 | J D | Nightcoil serpent | BITE:POISON:4d8 CRUSH:HURT:4d8 | ANIMAL EVIL vis=10 slp=50 | 1_IN_8 BRTH_DARK | A black serpent as thick as a tree whose breath puts out every light around it.
48 1 110 40d10 60 | E U | Quicksand elemental | ENGULF:HURT:4d8 HIT:HURT:4d6 | EMPTY_MIND PASS_WALL COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_ELEC vis=12 slp=10 | 1_IN_6 SLOW | A living pool of sand that rises into the shape of a man and drags its victims under.
52 1 110 44d10 70 | B D | Stormcrow of ill omen | BITE:HURT:4d8 CLAW:HURT:4d6 | ANIMAL EVIL FLYING FRIENDS vis=30 slp=20 | 1_IN_6 SCARE BOLT_ELEC | A black crow as large as an eagle whose cry brings storms and worse.
53 1 110 44d10 70 | g r | Brass furnace golem | HIT:FIRE:5d8 HIT:FIRE:5d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_ELEC vis=20 slp=10 | 1_IN_6 BOLT_FIRE | A golem of riveted brass with a roaring furnace in its belly.
57 1 110 48d10 76 | G D | Tollkeeper of the dead | TOUCH:EXP_40 TOUCH:EAT_GOLD | UNDEAD EVIL INVISIBLE PASS_WALL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS vis=20 slp=10 | 1_IN_5 SCARE HOLD TPORT BOLT_NETHR | A ghost that demands a coin from every traveller, and takes a year of life from those who cannot pay.
63 1 110 48d10 80 | H D | Nightmare chimera | BITE:FIRE:5d8 BITE:POISON:5d8 GAZE:TERRIFY | ANIMAL EVIL IM_FIRE IM_POIS vis=20 slp=30 | 1_IN_5 BRTH_FIRE BRTH_POIS SCARE | A three-headed beast of lion, goat and serpent, grown to nightmare size in the deep.
67 1 110 52d10 84 | q W | Ivory behemoth | BUTT:HURT:6d8 CRUSH:HURT:6d8 | ANIMAL BASH_DOOR vis=20 slp=50 | - | A colossal white beast with tusks like pillars, the last of a herd that roamed the deep pastures.
72 1 110 56d10 90 | E B | Tempest lord | ENGULF:ELEC:6d8 HIT:ELEC:6d8 | EMPTY_MIND FLYING PASS_WALL NO_FEAR NO_CONF NO_SLEEP IM_ELEC IM_POIS vis=20 slp=10 | 1_IN_4 BALL_ELEC BEAM_ELEC BALL_STORM | A roaring stormcloud with a face of lightning, master of the winds of the deep.
74 1 110 56d10 90 | u R | Hellforge imp-lord | CLAW:FIRE:5d8 BITE:FIRE:5d8 | DEMON EVIL IM_FIRE FLYING NO_FEAR ESCORTS vis=20 slp=20 | 1_IN_4 BLINK BALL_FIRE TPORT | The master of the imp forges, who hammers out cursed blades for the demon lords.
76 1 110 60d10 90 | M W | Bone-white pharaoh | HIT:HURT:6d8 TOUCH:LOSE_ALL:4d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP NO_FEAR IM_POIS IM_COLD HURT_FIRE SMART ESCORTS vis=20 slp=60 | 1_IN_4 SCARE HOLD BALL_DARK S_UNDEAD TELE_TO | A mummified ruler whose tomb-city still sends its servants out to gather tribute.
77 1 110 60d10 90 | T D | Troll of the black deep | HIT:HURT:6d8 HIT:HURT:6d8 BITE:HURT:6d8 | TROLL EVIL MALE BASH_DOOR REGENERATE FRIENDS vis=20 slp=30 | - | A troll of the lowest depths, huge and black as pitch, that has never seen the sun.
78 1 110 56d10 90 | Z y | Radiant hound | BITE:HURT:5d8 | ANIMAL FRIENDS vis=30 slp=10 | 1_IN_6 BRTH_LITE | A golden hound that shines so brightly its prey is blinded before the pack arrives.
79 1 110 60d10 90 | d v | Elder arcane drake | BITE:HURT:5d8 CLAW:HURT:4d8 CLAW:HURT:4d8 | DRAGON EVIL DROP_GOOD vis=20 slp=60 | 1_IN_5 BRTH_NEXUS BRTH_DISEN BLINK | A violet drake that has studied magic for centuries and breathes its raw stuff.
81 1 110 60d10 100 | G v | Lamenting choir | WAIL:TERRIFY TOUCH:EXP_80 | UNDEAD EVIL INVISIBLE PASS_WALL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS FRIENDS vis=20 slp=10 | 1_IN_4 SCARE HOLD FORGET BALL_NETHR | A host of ghosts who sing the dirge of a drowned city in voices that stop the heart.
82 1 110 60d10 100 | V B | Azure blood-prince | BITE:EXP_80:5d8 HIT:HURT:6d8 | UNDEAD EVIL MALE COLD_BLOOD NO_SLEEP IM_POIS IM_COLD HURT_LITE REGENERATE OPEN_DOOR SMART vis=20 slp=30 | 1_IN_3 SCARE CONF TELE_TO HOLD BALL_COLD BRAIN_SMASH | A vampire prince in robes of blue silk, heir to a kingdom of the night.
83 1 110 64d10 100 | U B | Stormwing tyrant | HIT:ELEC:7d8 HIT:ELEC:7d8 | DEMON EVIL IM_FIRE IM_ELEC FLYING NO_FEAR vis=20 slp=20 | 1_IN_4 BALL_ELEC BALL_STORM S_DEMON | A demon with wings of thundercloud who rides the storms of the abyss.
86 1 110 64d10 100 | E r | Hellheart inferno | ENGULF:FIRE:7d8 HIT:FIRE:7d8 | EMPTY_MIND NO_FEAR NO_CONF NO_SLEEP IM_FIRE IM_POIS HURT_COLD vis=12 slp=10 | 1_IN_3 BALL_FIRE ARC_HFIRE | A blazing pillar of white fire that drinks the air from the room.
87 1 110 64d10 100 | T r | Ember-blood troll | HIT:FIRE:6d8 HIT:FIRE:6d8 BITE:HURT:6d8 | TROLL EVIL MALE BASH_DOOR REGENERATE IM_FIRE FRIENDS vis=20 slp=30 | 1_IN_6 BOLT_FIRE | A troll whose blood runs hot as lava, leaving burning footprints behind.
89 1 110 68d10 110 | P r | Cinder titan | HIT:FIRE:8d8 HIT:FIRE:8d8 | GIANT EVIL MALE BASH_DOOR IM_FIRE DROP_GOOD vis=20 slp=40 | 1_IN_4 BOULDER BALL_FIRE | A giant of the burning depths, whose hammer is a chunk of molten rock.
91 1 110 68d10 110 | W r | Wraith of the cinder throne | HIT:FIRE:6d8 TOUCH:EXP_80 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_FIRE IM_POIS PASS_WALL INVISIBLE vis=20 slp=20 | 1_IN_3 BALL_FIRE BALL_NETHR SCARE HOLD | The burning shadow of a king who sat too long upon a throne of embers.
92 1 110 68d10 110 | Q D | Mother of the writhing dark | CRUSH:HURT:7d8 TOUCH:EXP_80 | STUPID EMPTY_MIND NO_FEAR EVIL vis=8 slp=30 | 1_IN_3 S_KIN S_MONSTERS S_HI_UNDEAD | A mountain of black flesh from which horrors are born every hour.
93 1 110 64d10 110 | Z D | Abyssal hound | BITE:HURT:6d8 BITE:EXP_80:5d8 | ANIMAL EVIL FRIENDS vis=30 slp=10 | 1_IN_6 BRTH_NETHR BRTH_CHAOS | A black hound of the outermost dark whose bite tears at the soul.
94 1 110 64d10 110 | h D | Shadow-king of the lost city | HIT:HURT:6d8 HIT:HURT:6d8 | MALE OPEN_DOOR SMART SHADOW_MAGIC ESCORTS DROP_GOOD DROP_GREAT vis=20 slp=20 | 1_IN_3 BLINK TPORT BALL_DARK BOLT_MANA HOLD | The last king of a drowned dwarf-city who bargained with the dark to keep his crown.
97 1 110 72d10 120 | v D | Void maelstrom | ENGULF:EXP_80:6d8 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_3 BRTH_NETHR BRTH_GRAV | A whirl of nothingness that swallows light and sound and memory.
97 1 110 72d10 120 | g v | Living vault | HIT:HURT:8d8 HIT:HURT:8d8 | NEVER_MOVE EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_COLD IM_ELEC IM_ACID vis=20 slp=10 | 1_IN_3 BALL_MANA S_MONSTERS | A vault door of enchanted iron that grew a will of its own, and guards a treasure it will never release.
52 1 110 44d10 70 | W b | Drowned knight | HIT:HURT:4d8 TOUCH:EXP_40 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS RES_WATE HURT_LITE OPEN_DOOR vis=20 slp=30 | 1_IN_6 SCARE BOLT_WATER BOLT_NETHR | A wraith in barnacled armour that walks out of flooded halls with water pouring from its visor.
52 1 110 44d10 64 | n G | Jade naga queen | CRUSH:HURT:4d8 BITE:POISON:4d6 | FEMALE EVIL SMART ESCORT DROP_GOOD vis=15 slp=60 | 1_IN_4 BALL_POIS MIND_BLAST HEAL HOLD S_KIN | A vast naga crowned in jade, who rules a sunken temple full of her lesser sisters.
52 1 110 44d10 64 | f r | Ember tiger | CLAW:FIRE:4d6 CLAW:FIRE:4d6 BITE:HURT:4d8 | ANIMAL IM_FIRE vis=30 slp=20 | 1_IN_8 BRTH_FIRE | A huge tiger with stripes of glowing orange coal.
54 1 110 44d10 70 | R G | Great swamp wyvern | BITE:HURT:4d8 STING:POISON:4d8 | ANIMAL vis=20 slp=40 | 1_IN_8 BRTH_POIS | A two-legged green reptile with a barbed tail and a stench that reaches you first.
55 1 110 48d10 76 | T U | Old king of the trolls | HIT:HURT:5d8 HIT:HURT:5d8 BITE:HURT:4d8 | TROLL EVIL MALE BASH_DOOR REGENERATE ESCORTS DROP_GOOD vis=20 slp=30 | 1_IN_8 BOULDER SCARE | A grey-bearded troll so old that moss grows in his ears, still the strongest of his clan.
55 1 110 48d10 70 | P y | Storm giant | HIT:ELEC:5d8 HIT:ELEC:5d8 | GIANT EVIL MALE BASH_DOOR IM_ELEC DROP_GOOD vis=20 slp=40 | 1_IN_5 BOLT_ELEC BALL_ELEC BOULDER | A golden-haired giant crackling with lightning, whose voice is the thunder.
55 1 110 40d10 70 | V v | Violet countess | BITE:EXP_40:4d6 HIT:HURT:4d6 | UNDEAD EVIL FEMALE COLD_BLOOD NO_SLEEP IM_POIS IM_COLD HURT_LITE REGENERATE OPEN_DOOR SMART vis=20 slp=30 | 1_IN_5 SCARE CONF TELE_TO HOLD BALL_NETHR S_UNDEAD | A vampire of great age and beauty whose purple gown has been mended with the skins of her rivals.
55 1 110 44d10 70 | Z R | Plasma-fanged hound | BITE:FIRE:4d8 BITE:ELEC:4d8 | ANIMAL FRIENDS IM_FIRE IM_ELEC RES_PLAS vis=30 slp=10 | 1_IN_8 BRTH_PLAS | A blindingly bright hound of living plasma that scorches the air it runs through.
56 1 110 44d10 76 | M D | Sand-king mummy | HIT:HURT:5d8 HIT:HURT:5d8 TOUCH:LOSE_ALL:3d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP NO_FEAR IM_POIS IM_COLD HURT_FIRE SMART vis=20 slp=60 | 1_IN_5 SCARE SLOW HOLD BALL_DARK S_UNDEAD | A desert king laid to rest with all his wealth and none of his mercy.
56 1 110 44d10 70 | v R | Plasma whorl | ENGULF:FIRE:5d8 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW IM_FIRE IM_ELEC RES_PLAS NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_5 BRTH_PLAS | A blinding spiral of white-hot plasma that melts what it touches.
58 1 110 52d10 80 | D g | Ancient bile wyrm | BITE:HURT:4d10 CLAW:HURT:3d8 CLAW:HURT:3d8 | DRAGON EVIL IM_ACID DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_ACID SCARE CONF | A vast green dragon whose hoard lies in a pool of its own acid, where only gold survives.
58 1 110 48d10 76 | U g | Plague lord | CLAW:POISON:5d8 BITE:POISON:5d8 | DEMON EVIL IM_FIRE IM_POIS NO_FEAR vis=20 slp=20 | 1_IN_5 BALL_POIS SCARE HUNGER S_DEMON | A bloated green demon attended by clouds of flies, who spreads disease for the joy of it.
58 1 110 48d10 76 | u D | Shadow imp swarm | BITE:HURT:4d6 CLAW:BLIND:3d6 | DEMON EVIL IM_FIRE INVISIBLE FLYING FRIENDS NO_FEAR vis=20 slp=20 | 1_IN_8 DARKNESS BLINK | A chittering host of shadowy imps that pour out of cracks in the dark.
59 1 110 52d10 80 | D b | Ancient storm wyrm | BITE:HURT:4d10 CLAW:HURT:3d8 CLAW:HURT:3d8 | DRAGON EVIL IM_ELEC DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_ELEC SCARE CONF | A huge blue dragon that sleeps in thunderstorms and wakes in a temper.
60 1 110 54d10 80 | D r | Ancient ember wyrm | BITE:HURT:5d10 CLAW:HURT:3d8 CLAW:HURT:3d8 | DRAGON EVIL IM_FIRE DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_FIRE SCARE CONF | A great red dragon whose hoard has melted and cooled into a single gleaming lake of gold.
60 1 110 48d10 80 | E r | Hellflame colossus | HIT:FIRE:5d8 HIT:FIRE:5d8 | EMPTY_MIND NO_FEAR NO_CONF NO_SLEEP IM_FIRE IM_POIS HURT_COLD vis=12 slp=10 | 1_IN_5 BALL_FIRE BOLT_FIRE | A towering figure of white flame that walks out of the lava lakes and sets the air alight.
60 1 110 48d10 80 | g D | Obsidian juggernaut | HIT:HURT:6d8 HIT:HURT:6d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_COLD IM_ELEC IM_ACID KILL_WALL vis=20 slp=10 | - | A hulking golem of black volcanic glass that walks straight through the walls in its way.
60 1 110 50d10 70 | Q r | Crimson hive-mound | CRUSH:HURT:5d8 TOUCH:POISON:4d8 | STUPID EMPTY_MIND NO_FEAR vis=8 slp=30 | 1_IN_4 S_KIN S_MONSTERS | A red mountain of flesh from which squirming things drop every few minutes.
60 1 110 44d10 70 | b D | Night-terror bat | BITE:EXP_20:4d6 BITE:TERRIFY:3d6 | ANIMAL EVIL FLYING RAND_50 FRIENDS vis=20 slp=20 | 1_IN_6 DARKNESS SCARE | A huge black bat whose shrieks stop the heart for a beat.
61 1 110 54d10 80 | D w | Ancient rime wyrm | BITE:HURT:5d10 CLAW:HURT:3d8 CLAW:HURT:3d8 | DRAGON EVIL IM_COLD DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_COLD SCARE CONF | A white dragon as old as the glaciers it sleeps beneath.
62 1 110 54d10 80 | D G | Ancient venom wyrm | BITE:HURT:5d10 CLAW:HURT:3d8 CLAW:HURT:3d8 | DRAGON EVIL IM_POIS DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_POIS SCARE CONF | A green-gold dragon whose breath has poisoned the rivers of three kingdoms.
62 1 110 48d10 76 | L v | Lich of the violet tower | TOUCH:EXP_40 TOUCH:LOSE_INT:4d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD SMART OPEN_DOOR vis=20 slp=30 | 1_IN_3 BLINK TPORT BALL_MANA BRAIN_SMASH HOLD S_UNDEAD | A withered sorcerer who ruled a tower of amethyst in life, and rules it still.
63 1 110 52d10 80 | W D | Dread wraith | HIT:HURT:5d8 TOUCH:EXP_40 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS PASS_WALL INVISIBLE FRIENDS vis=20 slp=30 | 1_IN_5 SCARE BLIND BOLT_NETHR HOLD | A shape of perfect darkness that hunts in threes, passing through walls like smoke.
64 1 110 56d10 84 | D y | Ancient mindmaze wyrm | BITE:HURT:5d10 CLAW:HURT:4d8 CLAW:HURT:4d8 | DRAGON EVIL NO_CONF DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_CONFU CONF SCARE | A golden dragon covered in swirling patterns that lure the eye and lose the mind.
64 1 110 48d10 84 | S y | Goldweb matriarch | BITE:POISON:5d8 BITE:PARALYZE:3d8 | ANIMAL FEMALE vis=8 slp=30 | 1_IN_5 S_SPIDER HOLD | A giant spider whose golden webs span entire caverns and hold whole caravans.
65 1 110 48d10 80 | v v | Nexus whorl | ENGULF:HURT:5d8 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW RES_NEXU NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_5 BRTH_NEXUS | A whirl of shifting space that flings things far from where they belong.
65 1 110 44d10 80 | e D | Eye of the void | GAZE:EXP_40 GAZE:LOSE_ALL:2d6 | NEVER_MOVE SMART vis=2 slp=10 | 1_IN_3 FORGET HOLD DRAIN_MANA BRAIN_SMASH TELE_TO | A black, pupilless eye that seems to open onto nothing at all.
66 1 110 56d10 84 | D o | Ancient thunder wyrm | BITE:HURT:5d10 CLAW:HURT:4d8 CLAW:HURT:4d8 | DRAGON EVIL DROP_GOOD DROP_TWO vis=20 slp=80 | 1_IN_6 BRTH_SOUND SCARE | A bronze dragon whose roar brings down cavern roofs.
66 1 110 52d10 84 | U R | Furnace marquis | HIT:FIRE:6d8 HIT:FIRE:6d8 BITE:HURT:5d8 | DEMON EVIL IM_FIRE NO_FEAR SMART ESCORT vis=20 slp=20 | 1_IN_4 BALL_FIRE ARC_HFIRE SCARE TELE_TO S_DEMON | A noble of the burning courts, who travels in a palanquin of hot iron carried by lesser fiends.
66 1 110 48d10 80 | B R | Phoenix fledgling | BITE:FIRE:5d8 CLAW:FIRE:4d8 | ANIMAL FLYING IM_FIRE vis=30 slp=20 | 1_IN_5 BRTH_FIRE BOLT_FIRE | A young bird of living fire, whose every feather is a flame.
68 1 110 56d10 84 | P D | Shadow giant | HIT:HURT:6d8 HIT:HURT:6d8 | GIANT EVIL MALE BASH_DOOR INVISIBLE DROP_GOOD vis=20 slp=40 | 1_IN_5 DARKNESS BALL_DARK BOULDER | A giant that walks between worlds and is seen only as a darker patch in the dark.
68 1 110 52d10 80 | Z D | Void hound | BITE:HURT:5d8 BITE:EXP_20:4d6 | ANIMAL FRIENDS RES_NETH vis=30 slp=10 | 1_IN_8 BRTH_NETHR | A hound of nothingness whose breath unravels the soul.
70 1 110 60d10 90 | D W | Ancient pale-dusk wyrm | BITE:HURT:5d10 CLAW:HURT:4d8 CLAW:HURT:4d8 | DRAGON EVIL DROP_GOOD DROP_GREAT vis=20 slp=80 | 1_IN_6 BRTH_LITE BRTH_DARK SCARE BLIND | A dragon of black and white scales who sleeps at the border between day and night.
70 1 110 60d10 90 | T W | Greywater troll lord | HIT:HURT:6d8 HIT:HURT:6d8 BITE:HURT:5d8 | TROLL EVIL MALE BASH_DOOR REGENERATE RES_WATE ESCORTS DROP_GOOD vis=20 slp=30 | 1_IN_8 BOLT_WATER SCARE | A huge troll lord who has lived in a drowned city for a thousand years.
70 1 110 60d10 90 | W U | Cerevane the Pale Marshal | HIT:HURT:6d8 TOUCH:EXP_40 HIT:HURT:6d8 | UNIQUE UNDEAD EVIL MALE FORCE_MAXHP COLD_BLOOD NO_SLEEP IM_COLD IM_POIS OPEN_DOOR SMART ESCORTS DROP_GOOD DROP_GREAT vis=20 slp=10 | 1_IN_4 SCARE HOLD BALL_NETHR BOLT_NETHR S_WRAITH TELE_TO | A wraith-general of a lost empire who still drills his dead legions in the empty halls.
70 1 110 52d10 84 | p r | Ashborn archmage | HIT:HURT:4d8 | MALE OPEN_DOOR SMART DROP_GOOD DROP_GREAT vis=20 slp=20 | 1_IN_3 BLINK TPORT BALL_FIRE ARC_HFIRE BOLT_PLAS HASTE S_MONSTER | An ancient master of fire magic who has burnt away everything in himself that is not power.
70 1 110 52d10 84 | h W | Starsworn elf lord | HIT:HURT:5d8 HIT:HURT:5d8 | MALE OPEN_DOOR SMART DROP_GOOD DROP_GREAT vis=30 slp=20 | 1_IN_3 BLINK HEAL BALL_LITE BOLT_MANA HOLD | A tall elf in shining mail who fights for a vanished star-kingdom.
72 1 110 60d10 90 | V D | Lord of the crypt-wine | BITE:EXP_80:4d8 HIT:HURT:5d8 | UNDEAD EVIL MALE COLD_BLOOD NO_SLEEP IM_POIS IM_COLD HURT_LITE REGENERATE OPEN_DOOR SMART ESCORTS vis=20 slp=30 | 1_IN_4 SCARE CONF TELE_TO HOLD BALL_NETHR BRAIN_SMASH | A vampire of terrible age who keeps a cellar of blood laid down in better centuries.
74 1 110 60d10 90 | U b | Frost-horned duke | HIT:COLD:6d8 HIT:COLD:6d8 GAZE:PARALYZE | DEMON EVIL IM_COLD IM_FIRE NO_FEAR SMART vis=20 slp=20 | 1_IN_4 BALL_COLD BEAM_ICE HOLD S_DEMON | A demon lord with horns of blue ice who rules a frozen hell and longs to freeze all others.
75 1 110 56d10 90 | v r | Hellfire vortex | ENGULF:FIRE:6d8 | EMPTY_MIND FLYING RAND_50 NEVER_BLOW IM_FIRE NO_FEAR NO_CONF NO_SLEEP IM_POIS vis=30 slp=0 | 1_IN_4 BRTH_FIRE BRTH_PLAS | A whirlwind of the burning planes that melts iron and stone.
76 1 110 64d10 100 | D U | Ancient dappled wyrm | BITE:HURT:6d10 CLAW:HURT:4d10 CLAW:HURT:4d10 | DRAGON EVIL IM_ACID IM_ELEC IM_FIRE IM_COLD IM_POIS DROP_GOOD DROP_GREAT vis=20 slp=80 | 1_IN_5 BRTH_ACID BRTH_ELEC BRTH_FIRE BRTH_COLD BRTH_POIS | A colossal dragon of five mottled colours, each head of its breath a different death.
77 1 110 60d10 90 | W v | Sorrow-wraith | TOUCH:EXP_80 WAIL:TERRIFY | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_COLD IM_POIS PASS_WALL INVISIBLE vis=20 slp=20 | 1_IN_4 SCARE BLIND FORGET BALL_NETHR HOLD | The wailing remnant of a queen who betrayed her people and has wept since.
78 1 110 60d10 100 | g W | Runeforged colossus | HIT:HURT:7d8 HIT:HURT:7d8 | EMPTY_MIND COLD_BLOOD NO_FEAR NO_CONF NO_SLEEP IM_POIS IM_FIRE IM_COLD IM_ELEC IM_ACID RES_DISE vis=20 slp=10 | 1_IN_6 BOLT_MANA | A white stone giant carved with runes of binding, awoken to guard a vault and never laid to rest.
80 1 110 60d10 90 | L D | Nightcrowned lich | TOUCH:EXP_80 TOUCH:LOSE_ALL:4d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD IM_FIRE SMART OPEN_DOOR vis=20 slp=30 | 1_IN_3 TPORT BALL_MANA BALL_DARK BRAIN_SMASH HOLD S_HI_UNDEAD | A lich of such age that its crown has become part of its skull, ruling from a throne of the unworthy dead.
80 1 110 60d10 90 | P v | Titan of the deep stars | HIT:HURT:7d8 HIT:HURT:7d8 | GIANT EVIL MALE BASH_DOOR SMART DROP_GOOD DROP_GREAT vis=20 slp=40 | 1_IN_4 BOULDER BALL_MANA HEAL TELE_TO | An enormous giant whose skin is dark as the night sky and sprinkled with points of light.
82 1 110 56d10 90 | Z B | Hourless hound | BITE:HURT:6d8 BITE:EXP_40:4d8 | ANIMAL FRIENDS vis=30 slp=10 | 1_IN_8 BRTH_TIME | A hound with no shadow that seems to arrive before it has set out.
84 1 110 68d10 110 | D v | Ancient chaos wyrm | BITE:HURT:6d10 CLAW:HURT:5d10 CLAW:HURT:5d10 | DRAGON EVIL DROP_GOOD DROP_GREAT vis=20 slp=80 | 1_IN_5 BRTH_CHAOS BRTH_NEXUS CONF SCARE | A dragon whose violet scales shift and melt, never the same shape twice.
85 1 110 64d10 100 | U D | Pit prince | HIT:HURT:7d8 HIT:HURT:7d8 TOUCH:EXP_80 | DEMON EVIL IM_FIRE IM_COLD NO_FEAR SMART ESCORTS vis=20 slp=20 | 1_IN_3 BALL_DARK BALL_FIRE HOLD TELE_TO S_HI_DEMON | A demon of the lowest pits, whose wings blot out the fires of hell itself.
85 1 110 60d10 100 | p D | Voidsworn necromancer | HIT:HURT:4d8 | MALE OPEN_DOOR SMART DROP_GOOD DROP_GREAT vis=20 slp=20 | 1_IN_3 BLINK TPORT BALL_NETHR BRAIN_SMASH HOLD S_HI_UNDEAD | A gaunt sorcerer who trades in the souls of the dead and keeps a ledger of the ones he is owed.
85 1 110 60d10 100 | S D | Abyss spinner | BITE:POISON:6d8 BITE:EXP_40:4d8 | ANIMAL EVIL vis=8 slp=30 | 1_IN_4 S_SPIDER BALL_DARK HOLD | A spider as large as a house that hangs over the abyss in a web of darkness.
88 1 110 70d10 110 | W W | Ysmira the Frost Queen | TOUCH:EXP_80 TOUCH:COLD:6d8 HIT:HURT:6d8 | UNIQUE UNDEAD EVIL FEMALE FORCE_MAXHP COLD_BLOOD NO_SLEEP IM_COLD IM_POIS PASS_WALL SMART ESCORTS DROP_GOOD DROP_GREAT vis=20 slp=10 | 1_IN_3 BALL_COLD BEAM_ICE BALL_NETHR HOLD S_WRAITH TELE_TO | A queen who froze her own kingdom to preserve it forever, and walks its white halls still.
88 2 110 70d10 110 | p v | Vorthane, the Sorcerer | HIT:HURT:6d8 TOUCH:UN_POWER | UNIQUE MALE FORCE_MAXHP OPEN_DOOR SMART SHADOW_MAGIC DROP_GOOD DROP_GREAT SPEAKING vis=30 slp=10 | 1_IN_2 POW_90 BLINK TPORT TELE_TO BALL_MANA BALL_DARK BOLT_MANA HOLD BRAIN_SMASH HASTE HEAL S_MONSTERS S_UNDEAD | The greatest sorcerer of the age, who grew tired of mortal students and now teaches only the dead.
90 1 110 70d10 110 | U v | Archfiend of the sealed gate | HIT:HURT:8d8 HIT:HURT:8d8 BITE:HURT:6d8 | DEMON EVIL IM_FIRE IM_COLD IM_POIS NO_FEAR SMART ESCORTS vis=20 slp=20 | 1_IN_3 BALL_CHAOS BALL_FIRE HOLD TELE_TO S_HI_DEMON | A demon so vast that it was sealed beneath the world, and is only now working its claws through.
90 1 110 68d10 110 | V W | Pale Emperor of blood | BITE:EXP_80:5d8 HIT:HURT:6d8 | UNDEAD EVIL MALE COLD_BLOOD NO_SLEEP IM_POIS IM_COLD REGENERATE OPEN_DOOR SMART ESCORTS DROP_GOOD vis=20 slp=30 | 1_IN_3 SCARE CONF TELE_TO HOLD BALL_NETHR BRAIN_SMASH S_HI_UNDEAD | The first of the blood-drinkers, whose white skin no sun can harm any longer.
92 1 110 72d10 120 | D G | Disenchanting great wyrm | BITE:HURT:7d10 CLAW:HURT:5d10 CLAW:HURT:5d10 | DRAGON EVIL RES_DISE DROP_GOOD DROP_GREAT vis=20 slp=80 | 1_IN_5 BRTH_DISEN BRTH_CHAOS SCARE | A pale green dragon whose breath strips the magic from every blade and charm.
95 1 110 72d10 120 | L W | Deathless archivist | TOUCH:EXP_80 TOUCH:LOSE_ALL:5d6 | UNDEAD EVIL COLD_BLOOD NO_SLEEP IM_POIS IM_COLD IM_FIRE IM_ELEC SMART OPEN_DOOR vis=20 slp=30 | 1_IN_2 TPORT BALL_MANA BALL_NETHR FORGET HOLD S_HI_UNDEAD | A lich who has read every book ever written and burnt most of them.
96 1 110 72d10 120 | P W | Elder titan | HIT:HURT:8d8 HIT:HURT:8d8 | GIANT EVIL MALE BASH_DOOR SMART DROP_GOOD DROP_GREAT vis=20 slp=40 | 1_IN_3 BOULDER BALL_STORM HEAL | One of the first giants, who carved the deep caverns with his own hands.
98 1 110 72d10 120 | D B | Star-devouring wyrm | BITE:HURT:8d10 CLAW:HURT:6d10 CLAW:HURT:6d10 | DRAGON EVIL DROP_GOOD DROP_GREAT vis=20 slp=80 | 1_IN_4 BRTH_NEXUS BRTH_NETHR BRTH_GRAV BRTH_FORCE | A dragon of the void whose hide is blacker than the gaps between the stars.
99 1 110 95d10 150 | U D | Quorveth, Warden of the Cinder Gate | HIT:FIRE:8d10 HIT:FIRE:8d10 BITE:EXP_80:6d10 TOUCH:TERRIFY | UNIQUE QUESTOR MALE FORCE_MAXHP FORCE_DEPTH DEMON EVIL IM_FIRE IM_COLD IM_POIS NO_FEAR NO_CONF NO_SLEEP SMART ESCORTS vis=30 slp=0 | 1_IN_2 POW_100 BALL_FIRE ARC_HFIRE BALL_CHAOS TELE_TO HOLD HEAL S_HI_DEMON S_UNIQUE | The great demon who keeps the last gate of the crypts, whose fire has burnt since before the mountains.
100 1 110 99d10 160 | p D | Nhal-Keruun, the Unmaker | HIT:UN_BONUS:10d10 HIT:UN_BONUS:10d10 TOUCH:EXP_80 TOUCH:LOSE_ALL:5d6 | UNIQUE QUESTOR MALE FORCE_MAXHP FORCE_DEPTH EVIL IM_FIRE IM_COLD IM_ELEC IM_ACID IM_POIS NO_FEAR NO_CONF NO_SLEEP SMART OPEN_DOOR DROP_CHOSEN DROP_GOOD DROP_GREAT vis=40 slp=0 | 1_IN_2 POW_120 BALL_MANA BALL_NETHR BALL_DARK BRAIN_SMASH TELE_TO HOLD HEAL HASTE S_HI_UNDEAD S_HI_DRAGON S_UNIQUE | The master of the crypts, who seeks to unmake the world and write it again with himself at its heart.
"""

FIXED_453 = r"""
15 0 120 4d6 10 | I g | Glitchmite | BITE:CONFUSE:1d4 | ANIMAL FRIENDS RAND_50 MULTIPLY vis=8 slp=0 | - | A jittering green speck that seems to flicker between two places at once, always in a crowd of its kind.
"""

GHOST_NAMES = [
    (1, "Faint echo"), (5, "Lingering shade"), (10, "Restless spirit"), (15, "Mournful phantom"),
    (20, "Grieving apparition"), (25, "Bitter revenant"), (30, "Vengeful spectre"),
    (35, "Hollow-eyed haunt"), (40, "Wailing soul"), (45, "Cold remnant"), (50, "Shrouded ghost"),
    (55, "Dread phantasm"), (60, "Pale avenger"), (65, "Howling shade"), (70, "Undying haunt"),
    (75, "Oathbound spirit"), (80, "Shade of the abyss"), (85, "Ruinous spectre"),
    (90, "Doomed soul"), (95, "Eternal revenant"), (100, "Wrath unending"),
    (105, "Spirit of the deep ages"), (110, "Lost hero's shade"), (115, "Unquiet legend"),
    (120, "Deathless champion"), (125, "Shade beyond the last gate"),
]
GHOST_COLOURS = "wWsDbBvU"
GHOST_MOODS = ["grief", "anger", "regret", "longing", "spite", "sorrow", "hunger", "pride"]
GHOST_DEEDS = ["still clutches at the wound that ended it",
               "searches the halls for the treasure it never found",
               "mutters the names of companions who left it behind",
               "walks the same few corridors over and over",
               "guards the place where its bones were left to lie",
               "tries to finish a fight that ended long ago"]


def ghost_rows():
    rows = []
    for i, (level, name) in enumerate(GHOST_NAMES):
        hd = 3 + level * 2 // 5
        sides = 10
        ac = 10 + level
        d1 = 1 + level // 12
        blows = "TOUCH:TERRIFY HIT:HURT:%dd6 TOUCH:EXP_%d" % (d1, 10 if level < 30 else 20 if level < 60 else 40)
        if level < 10:
            blows = "TOUCH:TERRIFY HIT:HURT:1d6"
        spells = "1_IN_%d BLINK SCARE" % (15 if level < 20 else 10)
        if level >= 30:
            spells += " BLIND BOLT_NETHR"
        if level >= 60:
            spells += " HOLD TPORT"
        desc = ("The %s of an adventurer who died in these depths, bound here by %s; it %s. "
                "Each one bears the name and the skills it had in life."
                % ("shade" if level < 50 else "spirit", GHOST_MOODS[i % len(GHOST_MOODS)],
                   GHOST_DEEDS[i % len(GHOST_DEEDS)]))
        rows.append("%d 2 110 %dd%d %d | G %s | %s | %s | PLAYER_GHOST UNDEAD EVIL INVISIBLE PASS_WALL "
                    "COLD_BLOOD NO_SLEEP NO_CONF IM_COLD IM_POIS FORCE_MAXHP vis=20 slp=10 DROP_60 DROP_GOOD "
                    "| %s | %s" % (level, hd, sides, ac, GHOST_COLOURS[i % len(GHOST_COLOURS)], name,
                                   blows, spells, desc))
    return rows


def split(block):
    return [l for l in block.strip().splitlines() if l.strip()]


def all_rows():
    rows = split(TOWN) + split(SHALLOW) + split(MIDDLE) + split(DEEP) + split(ABYSS) + ghost_rows()
    return sorted(rows, key=lambda r: int(r.split()[0]))


def fixed_last():
    return split(FIXED_453)[0]
